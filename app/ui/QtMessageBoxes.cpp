/*
 * Every kind of box goes through show(), which builds a QMessageBox for the one call, converts the
 * text's line breaks and blocks until the user answers. The public methods differ just in icon and
 * buttons.
 */
#include "app/ui/QtMessageBoxes.h"

using namespace Qt::StringLiterals;

namespace veltro {

QtMessageBoxes::QtMessageBoxes(QWidget* parent) : m_parent(parent) {}

QString QtMessageBoxes::displayText(const QString& text)
{
    QString result = text;
    // Pairs go first; otherwise the CR and the LF of "a\r\nb" would make two line breaks.
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    return result;
}

int QtMessageBoxes::show(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                         QMessageBox::StandardButton defaultButton)
{
    // m_parent turns null when its window is destroyed; the box then opens without a parent.
    QMessageBox box(icon, applicationTitle(), displayText(text), buttons, m_parent.data());
    // Texts come from files and web pages too: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

void QtMessageBoxes::warning(const QString& text)
{
    show(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::error(const QString& text)
{
    show(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::information(const QString& text)
{
    show(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::plain(const QString& text)
{
    show(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::confirm(const QString& text)
{
    // Enter answers Yes, the default button; Escape or closing the box gives No, hence false.
    return show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace veltro
