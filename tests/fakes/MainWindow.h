#pragma once

// The main window as the program makes it: with the network manager, the table, the parser, the
// history recorder and the windows it opens, all made by ProgramWindows. Held and let go as a
// pointer to the window would be.

#include "app/ProgramWindows.h"
#include "app/window/MainF.h"

#include <memory>

namespace veltro::test {

class MainWindow
{
public:
    MainWindow() = default;
    explicit MainWindow(std::unique_ptr<ProgramWindows> windows) : m_windows(std::move(windows)) {}

    MainF* get() const { return m_windows ? &m_windows->mainWindow() : nullptr; }
    MainF* operator->() const { return get(); }
    MainF& operator*() const { return *get(); }
    explicit operator bool() const { return m_windows != nullptr; }
    void reset() { m_windows.reset(); }

    ProgramWindows& windows() const { return *m_windows; }

private:
    std::unique_ptr<ProgramWindows> m_windows;
};

inline MainWindow makeMainWindow(const AppConfig& config, MessageBoxes& messages, AddressOpener& opener)
{
    return MainWindow(std::make_unique<ProgramWindows>(config, messages, opener));
}

} // namespace veltro::test
