// The Ada text the editor benchmarks work on.
#pragma once

#include <QByteArray>

namespace bench {

// An Ada text of about size bytes (ASCII): the same small package body
// again and again, as a long hand-written file would hold many units.
inline QByteArray AdaText(qsizetype size)
{
    const QByteArray unit =
        "package body Counters is\n"
        "   procedure Step (C : in out Counter; By : Integer := 1) is\n"
        "   begin\n"
        "      if C.Value > Integer'Last - By then C.Value := 0;\n"
        "      else\n"
        "         C.Value := C.Value + By;  -- count up\n"
        "      end if;\n"
        "   end Step;\n"
        "end Counters;\n\n";
    QByteArray text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    return text;
}

}  // namespace bench
