// Feeds arbitrary bytes to the stack file readers. The first byte picks the
// reader; what a reader takes must come back the same after it is written
// and read again.
#include "stacks/StackFiles.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

void sameStack(const StackFiles::SingleStack &a, const StackFiles::SingleStack &b)
{
    if (a.form != b.form || a.plus != b.plus || a.stack.left(133) != b.stack.left(133) ||
        a.lower != b.lower || a.upper != b.upper)
        std::abort();
}

template <class Parse> void single(const QByteArray &bytes, Parse parse)
{
    const auto first = parse(bytes);
    if (!first)
        return;
    const QByteArray written = StackFiles::serialiseStackFile(*first.value);
    const auto again = parse(written);
    if (!again)
        std::abort();
    sameStack(*first.value, *again.value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        single(body, StackFiles::parseStackFile);
        break;
    case 1:
        single(body, StackFiles::parseStackPlusFile);
        break;
    case 2: {
        const auto bank = StackFiles::parseStackBankFile(body);
        if (bank && StackFiles::serialiseStackBankFile(*bank.value).size() != body.size())
            std::abort();
        break;
    }
    default:
        (void)StackFiles::framedMessage(body);
        break;
    }
    return 0;
}
