/*
 * Checks that CopyKeyState fills PrevKeyState from KeyState, where bytes 128 to 255 read back as
 * negative values.
 */
#include <gtest/gtest.h>

#include "game/state.h"

TEST(CopyKeyState, CopiesEveryEntryAsSignedValue) {
  for (int k = 0; k < 256; ++k) KeyState[k] = static_cast<uint8_t>(k);
  CopyKeyState();
  EXPECT_EQ(PrevKeyState[1], 1);
  EXPECT_EQ(PrevKeyState[127], 127);
  EXPECT_EQ(PrevKeyState[128], -128);
  EXPECT_EQ(PrevKeyState[255], -1);
}
