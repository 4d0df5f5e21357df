#pragma once

#include <QUrl>

namespace veltro {

// Opens an address in the user's default browser. Whether that worked is not looked at:
// a link that does not open is not worth a message.
void openAddress(const QUrl& address);

// The seam for the links of the window, so that tests see what would be opened.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual void open(const QUrl& address) = 0;
};

class DesktopAddressOpener : public AddressOpener
{
public:
    void open(const QUrl& address) override { openAddress(address); }
};

} // namespace veltro
