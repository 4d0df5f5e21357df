#include "resources/Pictures.h"

#include <mutex>

// Q_INIT_RESOURCE declares the generated initialiser in the namespace it is used in, so it
// has to be used outside namespace veltro.
static void registerPictureResources()
{
    Q_INIT_RESOURCE(veltro_pictures);
}

namespace veltro {

void initPictures()
{
    static std::once_flag once;
    std::call_once(once, registerPictureResources);
}

QString picturePath(QStringView name)
{
    return QStringLiteral(":/pictures/") + name.toString();
}

} // namespace veltro
