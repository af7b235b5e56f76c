/*
 * Pins the version texts, checks that the about window's layout repeats them, and checks that the
 * Windows version resource names the authors. The resource script is read as plain text from the
 * source tree, so no Windows resource compiler is needed to run these tests.
 */
#include "sorvane_version.h"
#include "ui/about_layout.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace sorvane {
namespace {

// A file that cannot be opened gives an empty text, which then fails the author checks because no
// field is found in it.
std::string readText(const std::string& relative)
{
    std::ifstream file(std::string(SORVANE_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value of one string field of the Windows version resource, or "" when it has none.
std::string resourceField(const std::string& rc, const std::string& field)
{
    // The match is literal, including the single space after the comma, so a field laid out
    // differently in the script counts as absent.
    const std::string start = "VALUE \"" + field + "\", \"";
    const std::size_t at = rc.find(start);
    if (at == std::string::npos)
        return {};
    const std::size_t begin = at + start.size();
    return rc.substr(begin, rc.find('"', begin) - begin);
}

class AuthorField : public testing::TestWithParam<std::string>
{};

TEST_P(AuthorField, NamesTheAuthors)
{
    const std::string value = resourceField(readText("resources/sorvane.rc"), GetParam());
    EXPECT_NE(value.find("Sorvane developers"), std::string::npos) << GetParam() << ": " << value;
}

INSTANTIATE_TEST_SUITE_P(VersionResource, AuthorField,
                         testing::Values("CompanyName", "FileDescription", "Comments",
                                         "LegalTrademarks"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The field name becomes part of the test's name, where GoogleTest
                             // accepts no spaces or punctuation such as dashes.
                             return info.param;
                         });

TEST(VersionText, ShowsMajorTwoDigitMinorAndFourDigitBuild)
{
    EXPECT_STREQ(SORVANE_PROJECT_VERSION, "1.0.0.7");
    EXPECT_STREQ(versionText, "1.00.0007");
    EXPECT_STREQ(productName, "Sorvane 1.0");
}

TEST(VersionText, AboutWindowNamesTheProductAndVersion)
{
    const FormLayout& about = aboutLayout();
    EXPECT_EQ(about.caption, std::string("About ") + productName);
    const auto label = std::find_if(about.controls.begin(), about.controls.end(),
                                    [](const ControlLayout& c) { return c.name == "Label1"; });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(label, about.controls.end());
    EXPECT_NE(label->caption.find(productName), std::string::npos) << label->caption;
    EXPECT_NE(label->caption.find(versionText), std::string::npos) << label->caption;
}

} // namespace
} // namespace sorvane
