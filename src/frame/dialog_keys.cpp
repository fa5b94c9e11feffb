/*
 * Swallows the dialog's back key in both phases and holds the shared key lock through the returned
 * guard. The listener refers to `frame`, which must therefore outlive the dialog.
 */
#include "frame/dialog_keys.h"

#include "engine/native/device.h"
#include "frame/frame.h"

namespace kettle {

Lock::Guard claimBackKey(Frame& frame, Owner& dialog, Callback onBack) {
    dialog.onKey([&frame, onBack = std::move(onBack)](const Key& key) {
        if (!isDialogBackKey(frame, key)) return false;
        if (key.down()) onBack();
        return true;
    });
    return frame.KEY_EVENT_BLOCKED.hold();
}

bool isDialogBackKey(const Frame& frame, const Key& key) {
    const Device& device = frame.engine.device();
    return (key.keyName == "back" && device.isAndroid()) || (key.keyName == "q" && device.isSimulator());
}

}  // namespace kettle
