#include "library/Patch_Man_Module.h"

namespace {

// The 26 default program category names, category 0 first.
const char *const defaultCategory[26] = {
    "- Not Assigned -", "Keys",  "Pads",       "Organs",    "Strings",    "Soft Lead",  "Bright Lead",
    "Res Lead",         "Sync",  "Soft Bass",  "Bright Bass", "Res Bass", "Sub Bass",   "Brass",
    "Instrument",       "Evolution", "Motion", "Synth",     "Vox",        "Bells",      "Harmonics",
    "Sequence",         "Percussion", "Noise", "Sound FX",  "Arpeggiator"};

} // namespace

Library_Class::Library_Class()
{
    // 31 categories; 26 to 30 start without a name.
    for (int i = 0; i < 31; ++i)
        Cat_Label << (i < 26 ? QString::fromLatin1(defaultCategory[i]) : QString());
}

namespace Patch_Man_Module {

std::shared_ptr<Library_Class> PLIB = std::make_shared<Library_Class>();

QString categoryLabel(qint64 n)
{
    if (!PLIB || n < 0 || n >= PLIB->Cat_Label.size())
        return QString();
    return PLIB->Cat_Label.at(int(n));
}

void reset()
{
    PLIB = std::make_shared<Library_Class>();
}

} // namespace Patch_Man_Module
