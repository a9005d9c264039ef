// The program's one printer: Print Setup chooses it, printing uses it.
#pragma once

class QPrinter;

namespace platform {

// Made at first use and kept until the program ends.
QPrinter& SharedPrinter();

}  // namespace platform
