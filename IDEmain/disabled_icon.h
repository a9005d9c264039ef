// Icons whose disabled state plainly looks disabled.
#pragma once

#include <QIcon>

namespace idemain {

// Returns icon with a disabled look of its own: the normal picture in grey
// at 40 % of its opacity, at whatever size is asked. Qt's own disabled
// pictures only grey an icon, so an icon that is grey already (as many
// theme icons are) looks the same in both states.
QIcon WithDisabledLook(const QIcon& icon);

}  // namespace idemain
