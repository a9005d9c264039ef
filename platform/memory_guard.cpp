#include "platform/memory_guard.h"

#include <cstdlib>
#include <new>

#include "platform/message_dlg.h"

namespace platform {
namespace {

// Measured with Qt 6.4: a QPlainTextEdit takes about 3 to 7 bytes for each
// character and 500 to 600 bytes for each line, once shown.
constexpr std::size_t kBytesPerCharacter = 8;
constexpr std::size_t kBytesPerLine = 640;

// Written so that the compiler cannot drop an allocation nobody reads.
void* volatile probeBlock = nullptr;

}  // namespace

bool RunOrReportNoMemory(const QString& task, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        MessageDlg(QStringLiteral("Not enough memory to ") + task, MsgKind::Error, mbOK);
        return false;
    }
}

void RequireFreeMemory(std::size_t bytes)
{
    probeBlock = std::malloc(bytes);
    void* block = probeBlock;
    probeBlock = nullptr;
    if (!block)
        throw std::bad_alloc();
    std::free(block);
}

std::size_t DocumentFootprint(const QString& text)
{
    const auto lines = static_cast<std::size_t>(text.count(QLatin1Char('\n'))) + 1;
    return static_cast<std::size_t>(text.size()) * kBytesPerCharacter + lines * kBytesPerLine;
}

}  // namespace platform
