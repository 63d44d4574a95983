#include "library/Default_Load_Save_Module.h"

#include <memory>

#include "app/BundleData.h"
#include "app/PrefStore_Module.h"
#include "model/Declaration_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/STK_Program.h"

namespace Default_Load_Save_Module
{

namespace
{
constexpr int ProgramSize = 512;
constexpr int StackSize = 150;
constexpr int ProgramBank = 128 * ProgramSize;
constexpr int StackBank = 128 * StackSize;

QByteArray storedOrFactory(const QString &name, int bankSize, const QByteArray &factory)
{
    const QByteArray stored = PrefStore_Module::Load_PREFER(name);
    return stored.size() >= bankSize ? stored : factory;
}

template <typename Banks, typename Make>
void distribute(Banks &banks, const QByteArray &bytes, int maxBanks, int recordSize, Make make)
{
    const int bankSize = 128 * recordSize;
    const int count = qMin(maxBanks, int(bytes.size() / bankSize));
    for (int bank = 0; bank < count; ++bank)
        for (int place = 0; place < 128; ++place)
            banks[size_t(bank)][size_t(place)] =
                make(bytes.mid(bank * bankSize + place * recordSize, recordSize));
}

template <typename Banks> QByteArray collect(const Banks &banks, int count, int recordSize)
{
    QByteArray out;
    out.reserve(count * 128 * recordSize);
    for (int bank = 0; bank < count; ++bank) {
        for (int place = 0; place < 128; ++place) {
            const auto &item = banks[size_t(bank)][size_t(place)];
            QByteArray record = item ? item->Data : QByteArray();
            // Every slot keeps its place in the file, whatever it holds.
            record = record.left(recordSize).leftJustified(recordSize, '\0');
            out += record;
        }
    }
    return out;
}
} // namespace

void Load_VAZ8_data()
{
    const QByteArray programs = storedOrFactory(QStringLiteral("vaz8_program_banks.dat"), ProgramBank,
                                                x_vaz8_program_banks::vaz8_program_banks());
    distribute(Declaration_Module::OB_PROG, programs, 20, ProgramSize, [](const QByteArray &image) {
        auto program = std::make_shared<VAV_Program>();
        program->Data = image;
        return program;
    });
    const QByteArray splits = storedOrFactory(QStringLiteral("vaz8_split_banks.dat"), StackBank,
                                              x_vaz8_split_banks::vaz8_split_banks());
    distribute(newStackModule::OB_SPL, splits, newStackModule::BankRows, StackSize,
               [](const QByteArray &image) {
                   auto stack = std::make_shared<STK_Program>(0);
                   stack->Data = image;
                   return stack;
               });
    const QByteArray doubles = storedOrFactory(QStringLiteral("vaz8_double_banks.dat"), StackBank,
                                               x_vaz8_double_banks::vaz8_double_banks());
    distribute(newStackModule::OB_DBL, doubles, newStackModule::BankRows, StackSize,
               [](const QByteArray &image) {
                   auto stack = std::make_shared<STK_Program>(1);
                   stack->Data = image;
                   return stack;
               });
}

bool Save_VAZ8_data()
{
    bool ok = PrefStore_Module::Save_PREFER(QStringLiteral("vaz8_program_banks.dat"),
                                            collect(Declaration_Module::OB_PROG, 20, ProgramSize));
    ok &= PrefStore_Module::Save_PREFER(QStringLiteral("vaz8_split_banks.dat"),
                                        collect(newStackModule::OB_SPL, 4, StackSize));
    ok &= PrefStore_Module::Save_PREFER(QStringLiteral("vaz8_double_banks.dat"),
                                        collect(newStackModule::OB_DBL, 6, StackSize));
    return ok;
}

} // namespace Default_Load_Save_Module
