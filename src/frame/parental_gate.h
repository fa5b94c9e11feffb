#pragma once

#include "engine/core/owner.h"

namespace kettle {

class Object;
struct Frame;

// Stands before every link that leaves the app: a sum that a small child cannot do.
class ParentalGate {
public:
    // The callbacks may run long after the call, so they must not count on their caller's being there.
    struct Options {
        Callback success_callback;
        Callback fail_callback;  // for Cancel and the close button
    };

    explicit ParentalGate(Frame& frame);

    // Ignored while a dialog is open.
    void show_dialog(Options options);
    // Where the gate is switched off, it is passed at once and there is no dialog.
    Object* new_dialog(Options options);

private:
    Frame& frame_;
    bool parental_gate_on_;
    Handle<Object> dialog_;
};

}  // namespace kettle
