#pragma once

#include "app/ui/ApplicationTitle.h"
#include "app/ui/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace veltro {

// Modal QMessageBox dialogs over the given window, captioned with the application title.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr);
    // The window the boxes belong to usually needs the boxes before it exists.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void warning(const QString& text) override;
    void error(const QString& text) override;
    void information(const QString& text) override;
    void plain(const QString& text) override;
    bool confirm(const QString& text) override;

    // Texts keep CR as their line break; the box breaks lines at LF.
    static QString displayText(const QString& text);

private:
    int show(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton defaultButton);

    QPointer<QWidget> m_parent;
};

} // namespace veltro
