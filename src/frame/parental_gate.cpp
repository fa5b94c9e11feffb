/*
 * new_dialog either opens the gate or passes it at once, and show_dialog adds the check for an
 * open dialog; direct calls to new_dialog have no such check.
 */
#include "frame/parental_gate.h"

#include "engine/display/display.h"
#include "frame/frame.h"
#include "frame/gate_dialog.h"

namespace kettle {

ParentalGate::ParentalGate(Frame& frame)
    : frame_(frame), parental_gate_on_(frame.nilopa_settings.parental_gate) {}

void ParentalGate::show_dialog(Options options) {
    if (dialog_) return;
    if (Object* dialog = new_dialog(std::move(options))) dialog_ = *dialog;
}

Object* ParentalGate::new_dialog(Options options) {
    if (parental_gate_on_)
        return &frame_.engine.display().stage().add<GateDialog>(frame_, std::move(options));
    // Runs before this returns, so show_dialog gets null and stores nothing.
    if (options.success_callback) options.success_callback();
    return nullptr;
}

}  // namespace kettle
