// Where the plant's database comes from, and how its URL is read and shown.
#include "records/RecordsConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "records/CentralUrl.h"

namespace {

// Each case runs ParseCentralUrl on one text. When ok is true, every decoded part must match; when
// ok is false, only a non-empty error is required. In the second case the postgres scheme is
// accepted, "a%40b" decodes to "a@b", "p%3Aw%2Fd" to "p:w/d", the brackets around ::1 are dropped
// and the missing port becomes 5432. The third case shows the host split at the last '@', so the
// password keeps '/' and '@'. The failures are: port 70000 above 65535, an unknown sslmode, an
// options parameter, no user, no database and a foreign scheme.
TEST(CentralUrl, PartsArePercentDecodedAndFaultsNamed) {
    struct Case {
        QString text;
        bool ok;
        QString user, password, host;
        int port;
        QString database, sslMode;
    };
    const QList<Case> cases{
        {"postgresql://line4@db.plant:6432/records?sslmode=verify-full", true, "line4", "", "db.plant", 6432,
         "records", "verify-full"},
        {"postgres://a%40b:p%3Aw%2Fd@[::1]/r%20s", true, "a@b", "p:w/d", "::1", 5432, "r s", ""},
        {"postgresql://u:p/w@d@%2Fvar%2Frun%2Fpostgresql/db", true, "u", "p/w@d", "/var/run/postgresql", 5432,
         "db", ""},
        {"postgresql://u@h:70000/db", false, "", "", "", 0, "", ""},
        {"postgresql://u@h/db?sslmode=sometimes", false, "", "", "", 0, "", ""},
        {"postgresql://u@h/db?options=-c%20x", false, "", "", "", 0, "", ""},
        {"postgresql://h/db", false, "", "", "", 0, "", ""},
        {"postgresql://u@h", false, "", "", "", 0, "", ""},
        {"mysql://u@h/db", false, "", "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        CentralUrl url;
        QString error;
        // Streaming the text names which case failed.
        EXPECT_EQ(ParseCentralUrl(c.text, &url, &error), c.ok) << c.text.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(url.user, c.user);
        EXPECT_EQ(url.password, c.password);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.database, c.database);
        EXPECT_EQ(url.sslMode, c.sslMode);
    }
}

// The password is replaced by *** both in the user part and in a Password query parameter. The
// other parameters keep their places, and a URL without a password comes back unchanged. The
// second case checks that a password holding '/' and '@' is hidden whole.
TEST(CentralUrl, RedactionHidesEveryPasswordForm) {
    EXPECT_EQ(RedactedUrl("postgresql://u:secret@h:5432/db"), "postgresql://u:***@h:5432/db");
    EXPECT_EQ(RedactedUrl("postgresql://u:p/w@d@h/db"), "postgresql://u:***@h/db");
    EXPECT_EQ(RedactedUrl("postgresql://u@h:5432/db"), "postgresql://u@h:5432/db");
    EXPECT_EQ(RedactedUrl("postgresql://u@h/db?sslmode=require&Password=secret&x=1"),
              "postgresql://u@h/db?sslmode=require&Password=***&x=1");
}

// The order is: an explicit option first, then the VELMORA_RECORDS_URL environment variable, then
// the file at RecordsConfigPath; with none of them the result is empty. The file uses CRLF lines
// and a '#' comment, and only the exact "url=" line is taken, not the one with spaces around the
// key.
TEST(RecordsConfig, OptionBeforeEnvironmentBeforeRecordsConf) {
    QTemporaryDir config;
    EXPECT_TRUE(CentralRecordsUrl(QString(), config.path()).isEmpty());
    QFile file(RecordsConfigPath(config.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# plant records\r\n url = ignored\r\nurl=postgresql://f@h/db\r\n");
    file.close();
    EXPECT_EQ(CentralRecordsUrl(QString(), config.path()), "postgresql://f@h/db");
    qputenv("VELMORA_RECORDS_URL", "postgresql://e@h/db");
    EXPECT_EQ(CentralRecordsUrl(QString(), config.path()), "postgresql://e@h/db");
    EXPECT_EQ(CentralRecordsUrl("postgresql://o@h/db", config.path()), "postgresql://o@h/db");
    // Unsetting the variable keeps it from reaching later tests in the same process.
    qunsetenv("VELMORA_RECORDS_URL");
}

}  // namespace
