#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace veltro {

// gumbo turns control characters (U+0001-U+0008, U+000B, U+000E-U+001F, U+007F-U+009F) into
// U+FFFD, where a browser keeps them. A Windows-1251 page holds such characters wherever a
// UTF-8 name has the byte 0x98 ("И" is D0 98), and the name can only be repaired when that
// byte survives. So they cross the parser as private-use characters U+F701-U+F79F and are
// put back in the texts read out. A page that already holds characters of U+F700-U+F7FF is
// left as it is, since the way back would not be unambiguous.

// Replaces the control characters in utf8; false when nothing needed replacing or the page
// cannot be protected.
bool protectControlCharacters(QByteArray& utf8);
// false when the page already holds characters of U+F700-U+F7FF, so that its control characters
// cannot be protected (the parser turns them into U+FFFD then).
bool controlCharactersProtectable(QByteArrayView utf8);
// Puts the protected control characters back.
void restoreControlCharacters(QString& text);

} // namespace veltro
