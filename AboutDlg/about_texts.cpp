/*
 * Composes display strings from the caller's version strings and, for the compiler, from macros
 * fixed at compile time.
 */
#include "AboutDlg/about_texts.h"

namespace aboutdlg {

QString VersionText(const QString& version) { return QStringLiteral("(version %1)").arg(version); }

QString CompilerText()
{
#if defined(__clang__)
    // Tested before GCC because Clang defines __GNUC__ too.
    return QStringLiteral(__VERSION__);  // names the compiler itself, e.g. "Clang 14.0.6"
#elif defined(__GNUC__)
    return QStringLiteral("GCC " __VERSION__);
#else
    return QStringLiteral("an unnamed C++ compiler");
#endif
}

QString BuiltWithText(const QString& compiler, const QString& builtQt, const QString& runningQt)
{
    // Both values go in through one arg call, so a %2 inside the compiler's name stays as text.
    QString text = QStringLiteral("Built with %1 and Qt %2").arg(compiler, builtQt);
    if (runningQt != builtQt)
        text += QStringLiteral(", running on Qt %1").arg(runningQt);
    return text;
}

}  // namespace aboutdlg
