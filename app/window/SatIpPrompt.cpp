/*
 * Asks the user, in a modal dialog, for a SAT>IP server and the number of its input.
 * askSatIpServer builds the form, waits until it is closed and hands back both values as text, or
 * nothing. It neither checks nor stores them: that is left to the caller.
 */
#include "app/window/SatIpPrompt.h"

#include "app/settings/SatIpServerSetting.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

// The texts' context in the catalogue.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SatIpPrompt)
};

} // namespace

std::optional<SatIpAnswer> askSatIpServer(QWidget* parent)
{
    // The dialog lives on the stack and owns its widgets, so they all go when the function
    // returns.
    QDialog dialog(parent);
    dialog.setObjectName(u"SatIpPrompt"_s);
    dialog.setWindowTitle(Texts::tr("Сервер SAT>IP"));
    auto* layout = new QFormLayout(&dialog);
    auto* note = new QLabel(Texts::tr("Адреса каналов в списке ведут к серверу SAT>IP. Укажите его один раз: "
                                      "программа запомнит его в файле MyIni.ini."),
                            &dialog);
    note->setWordWrap(true);
    layout->addRow(note);
    auto* server = new QLineEdit(&dialog);
    server->setObjectName(u"SatIpServerEdit"_s);
    server->setPlaceholderText(u"192.168.1.10:554"_s);
    layout->addRow(Texts::tr("Сервер (имя или адрес, порт):"), server);
    auto* source = new QSpinBox(&dialog);
    source->setObjectName(u"SatIpSourceBox"_s);
    // A spin box starts at 0, so setting the range also makes 1 the value first shown.
    source->setRange(1, MaxSatIpSource);
    layout->addRow(Texts::tr("Номер входа (src):"), source);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Esc and the window's close button count as Cancel here.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The server goes out exactly as typed, even when the field is empty.
    return SatIpAnswer{server->text(), QString::number(source->value())};
}

} // namespace veltro
