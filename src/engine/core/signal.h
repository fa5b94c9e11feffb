#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>

#include "engine/core/owner.h"

namespace kettle {

// Runs a callback of the app's; an exception from it becomes the unhandled-error event.
void guarded(Engine& engine, const Callback& callback);

enum class Order { OldestFirst, NewestFirst };

template <class Signature, Order order = Order::OldestFirst>
class Signal;

// A list of listeners. One added during a dispatch hears the next; one removed during it is not called.
// Where handlers answer bool, the first true consumes the event.
template <class Result, class... Args, Order order>
class Signal<Result(Args...), order> {
public:
    using Handler = std::function<Result(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { disconnectAll(); }

    Listener connect(Owner& owner, Handler handler) {
        auto slot = owner.start<Slot>(owner.engine(), std::move(handler));
        slots_.add(slot);
        return Listener(slot);
    }

    void disconnectAll() { slots_.endAll(); }

    // Answers whether the event was consumed.
    bool emit(Args... args) {
        auto slots = slots_.snapshot();
        if constexpr (order == Order::NewestFirst) std::reverse(slots.begin(), slots.end());
        bool consumed = false;
        for (const auto& slot : slots) {
            if (consumed || slot->ended()) continue;
            guarded(slot->engine, [&] {
                if constexpr (std::is_void_v<Result>) {
                    slot->handler(args...);
                } else {
                    consumed = slot->handler(args...);
                }
            });
        }
        return consumed;
    }

private:
    struct Slot : Task {
        Slot(Engine& itsEngine, Handler itsHandler)
            : Task(Kind::Listener), engine(itsEngine), handler(std::move(itsHandler)) {}

        Engine& engine;
        Handler handler;
    };

    TaskList<Slot> slots_;
};

}  // namespace kettle
