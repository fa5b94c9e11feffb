/*
 * Declares a dialog that its constructor builds whole; from then on touches drive it through
 * `enter`, `judge` and `giveUp`.
 */
#pragma once

#include <string>

#include "frame/lib_object.h"
#include "frame/lock.h"
#include "frame/parental_gate.h"

namespace kettle {

class Text;

// The parental gate on screen: a question, a ten-key pad and its buttons.
class GateDialog : public Object {
public:
    GateDialog(Frame& frame, ParentalGate::Options options);

private:
    void addHeading(Group& layer);
    void addQuestion(Group& layer);
    void addKey(Group& layer, const std::string& key, Vec2 at);
    void addButton(Group& layer, const char* name, Vec2 size, Vec2 at, void (GateDialog::*action)());

    void enter(const std::string& key);
    void judge();
    void giveUp();
    void awaitAnswer();

    ParentalGate::Options options_;
    Logger log_;
    // Let go before the success callback, otherwise held as long as the dialog lives.
    Lock::Guard keysClaimed_;
    int sum_ = 0;
    // False from a button's tap until a new answer is awaited.
    bool enabled_ = true;
    Text* text_ = nullptr;
    Text* input_text_ = nullptr;
};

}  // namespace kettle
