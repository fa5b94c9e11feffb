/*
 * Checks which addresses the shell passes on to the system. The final comparison covers both
 * loops: accepted addresses arrive in order and unaltered, shell characters included, and refused
 * ones leave no trace.
 */
#include "engine/native/shell.h"

#include "support/engine_test.h"

namespace kettle {
namespace {

using ShellTest = test::EngineTest;

TEST_F(ShellTest, OpensWebAndStoreAddressesOnly) {
    const std::vector<std::string> pages = {"https://example.com/a?b=$(c);d", "HTTP://example.com",
                                            "market://details?id=game", "itms-apps://example.com/app"};
    for (const std::string& url : pages) EXPECT_TRUE(engine().shell().openUrl(url)) << url;
    // Some of these contain a web address further in, so searching for one is not enough: the
    // scheme has to stand at the very start.
    for (const char* url : {"", "example.com", "file://localhost/etc/passwd", "javascript:a('https://b')",
                            "--open=https://example.com", "https:///privacy", "https://example.com/\nrm"})
        EXPECT_FALSE(engine().shell().openUrl(url)) << url;
    EXPECT_EQ(urls(), pages);
}

}  // namespace
}  // namespace kettle
