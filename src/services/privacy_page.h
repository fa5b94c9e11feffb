#pragma once

#include <string>

namespace kettle {

struct Frame;

// Asks, behind the parental gate, whether to open that page. The caller need not outlive the question.
void offerPrivacyPage(Frame& frame, std::string url);

}  // namespace kettle
