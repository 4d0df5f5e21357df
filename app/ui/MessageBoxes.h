#pragma once

#include <QString>

namespace veltro {

// Every message box of the program goes through this, so that tests can read the texts
// and answer the questions. A CR in a text is a line break.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // A box without an icon.
    virtual void plain(const QString& text) = 0;
    // Yes/No; true on Yes.
    virtual bool confirm(const QString& text) = 0;
};

} // namespace veltro
