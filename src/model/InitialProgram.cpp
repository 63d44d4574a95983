#include "model/InitialProgram.h"

#include <optional>

namespace InitialProgram {

static std::function<QByteArray()> theSource;
static std::optional<QByteArray> kept;

QByteArray builtIn()
{
    QByteArray image(512, char(0));
    const QByteArray name = QByteArrayLiteral("Basic Program       ");
    for (int k = 0; k < 20; ++k)
        image[102 + k] = name.at(k);
    return image;
}

QByteArray Basic_Program_VAV()
{
    if (!kept) {
        QByteArray bytes = theSource ? theSource() : QByteArray();
        kept = bytes.isEmpty() ? builtIn() : bytes;
    }
    return *kept;
}

void setSource(std::function<QByteArray()> source)
{
    theSource = std::move(source);
    kept.reset();
}

void reset()
{
    theSource = nullptr;
    kept.reset();
}

} // namespace InitialProgram
