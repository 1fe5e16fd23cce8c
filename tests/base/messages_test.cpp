/*
 * Checks the message table, placeholder filling and version text against fixed strings. Lookups
 * ignore the case of both group and key. An unknown group, an unknown key or an empty key all
 * yield %NO_STRING_ERROR%.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

TEST(MessageTable, LooksUpWithoutRegardToCase) {
  struct Case {
    const char* group;
    const char* key;
    const char* text;
  } cases[] = {
      {"msg", "error", "Error"},
      {"Msg", "Errors", "%NO_STRING_ERROR%"},
      {"Nonexistent", "Error", "%NO_STRING_ERROR%"},
      {"Menu", "", "%NO_STRING_ERROR%"},
      {"Preferences", "Medium", "Medium"},
      {"General", "Preparing", "Preparing..."},
      {"Msg", "Files converted", "Files converted: %s1% of %s2%"},
      {"Preferences", "Keep Subfolders", "Keep Subfolders:"},
      {"Menu", "Select Input Folder", "Add Input Folder..."},
      {"Msg", "Invalid input folder",
       "The following input folder is invalid or doesn't exist:\r\n%s1%\r\n\r\nPlease, correct "
       "the input path and try again!"},
      {"uninstall", "NEXT", "Next"},
  };
  // Alternate groups on purpose: each lookup must find its own group again.
  for (const Case& c : cases)
    EXPECT_EQ(LookUpText(c.group, c.key), c.text) << c.group << "/" << c.key;
}

TEST(MessageTable, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FillPlaceholders("Files converted: %s1% of %s2%", "3", "10"),
            "Files converted: 3 of 10");
  // An empty value leaves its placeholder in place, so %s2% survives here.
  EXPECT_EQ(FillPlaceholders("Files converted: %s1% of %s2%", "3", ""),
            "Files converted: 3 of %s2%");
  // Placeholder names match in any case, so %S1% is filled like %s1%.
  EXPECT_EQ(FillPlaceholders("%S1%", "x"), "x");
  // Filling goes in order: %s1% first becomes "%s2%", and that text is then filled with "x".
  EXPECT_EQ(FillPlaceholders("%s1%", "%s2%", "x"), "x");
  EXPECT_EQ(FillPlaceholders("", "x"), "");
}

TEST(MessageTable, VersionAndTitle) {
  // 270 reads as 2.7 and 271 as 2.7.1: a last digit of zero is left out.
  EXPECT_EQ(VersionText(270), "2.7");
  EXPECT_EQ(VersionText(271), "2.7.1");
  EXPECT_EQ(TitleText(), "Zelmorith 2.7");
}

}  // namespace
}  // namespace tavrosine
