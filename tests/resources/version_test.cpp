#include "about_layout.h"
#include "sorvane_version.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace sorvane {
namespace {

std::string readText(const std::string& relative)
{
    std::ifstream file(std::string(SORVANE_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// "1.0.0.7" as the Windows resource writes it: "1,0,0,7".
std::string withCommas(std::string version)
{
    std::replace(version.begin(), version.end(), '.', ',');
    return version;
}

struct Mention
{
    std::string name;
    std::string file;
    std::string expected;
};

std::vector<Mention> mentions()
{
    const std::string project = SORVANE_PROJECT_VERSION;
    const std::string text = versionText;
    const std::string product = productName;
    return {
        {"rcFileVersion", "resources/sorvane.rc", "FILEVERSION " + withCommas(project) + "\n"},
        {"rcProductVersion", "resources/sorvane.rc",
         "PRODUCTVERSION " + withCommas(project) + "\n"},
        {"rcFileVersionText", "resources/sorvane.rc", "\"FileVersion\", \"" + text + "\""},
        {"rcProductVersionText", "resources/sorvane.rc", "\"ProductVersion\", \"" + text + "\""},
        {"rcProductName", "resources/sorvane.rc", "\"ProductName\", \"" + product + "\""},
    };
}

void PrintTo(const Mention& mention, std::ostream* out)
{
    *out << mention.name;
}

class VersionMention : public testing::TestWithParam<Mention>
{};

TEST_P(VersionMention, AgreesWithTheProjectVersion)
{
    const Mention& mention = GetParam();
    EXPECT_NE(readText(mention.file).find(mention.expected), std::string::npos)
        << mention.file << " lacks " << mention.expected;
}

INSTANTIATE_TEST_SUITE_P(Files, VersionMention, testing::ValuesIn(mentions()),
                         [](const testing::TestParamInfo<Mention>& info) {
                             return info.param.name;
                         });

// The value of one string field of the Windows version resource, or "" when it has none.
std::string resourceField(const std::string& rc, const std::string& field)
{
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
    ASSERT_NE(label, about.controls.end());
    EXPECT_NE(label->caption.find(productName), std::string::npos) << label->caption;
    EXPECT_NE(label->caption.find(versionText), std::string::npos) << label->caption;
}

} // namespace
} // namespace sorvane
