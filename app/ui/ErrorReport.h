#pragma once

#include "app/ui/MessageBoxes.h"

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace veltro {

// Adds a full stop unless the text is empty or already ends in "." or a character of lower
// code (a blank, a comma, a hyphen...), the way the error box words the platform's texts.
QString withFullStop(const QString& text);

// Shows an error that escaped an event handler: error icon, OK, the text with a full stop.
void reportError(MessageBoxes& boxes, const std::exception& error);

// An event handler whose escaping errors are reported in an error box, after which the
// program goes on with whatever state the handler left. Connect it like any slot: it takes
// as many of the signal's arguments as the wrapped callable accepts.
template <typename F> class GuardedHandler
{
public:
    GuardedHandler(MessageBoxes& boxes, F handler) : m_boxes(&boxes), m_handler(std::move(handler)) {}

    template <typename... Args>
    requires std::invocable<F&, Args...>
    void operator()(Args&&... args)
    {
        try {
            std::invoke(m_handler, std::forward<Args>(args)...);
        } catch (const std::exception& error) {
            reportError(*m_boxes, error);
        }
    }

private:
    MessageBoxes* m_boxes;
    F m_handler;
};

template <typename F> GuardedHandler<std::decay_t<F>> guarded(MessageBoxes& boxes, F&& handler)
{
    return GuardedHandler<std::decay_t<F>>(boxes, std::forward<F>(handler));
}

} // namespace veltro
