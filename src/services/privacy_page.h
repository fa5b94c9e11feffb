#pragma once

#include <string>

namespace kettle {

struct Frame;

std::string privacyPolicyUrl(const Frame& frame);

// Asks, behind the parental gate, whether to open that page. The caller need not outlive the question.
void offerPrivacyPage(Frame& frame, std::string url);

}  // namespace kettle
