/*
 * Hands each caller the same QPrinter, so settings made through one reference reach the others.
 */
#include "platform/printer.h"

#include <QPrinter>

namespace platform {

QPrinter& SharedPrinter()
{
    static QPrinter printer;
    return printer;
}

}  // namespace platform
