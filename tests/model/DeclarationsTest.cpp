#include <gtest/gtest.h>

#include "model/Declarations.h"

TEST(Declarations, ResetRestoresHeaderAndFlags)
{
    Declarations::QHEAD = QByteArray("x");
    Declarations::GONOT = true;
    Declarations::reset();
    EXPECT_EQ(Declarations::QHEAD, QByteArray::fromHex("F01058"));
    EXPECT_FALSE(Declarations::GONOT);
}
