// Scripts that create SQLite triggers keep each trigger's body whole.
#include <gtest/gtest.h>

#include "platform/Db.h"

using namespace korva;

TEST(SeparaSentencias, ATriggerBodyStaysWithItsTrigger) {
    const QStringList s = separaSentencias(QStringLiteral(
        "CREATE TABLE A (x INTEGER);\n"
        "CREATE TRIGGER A_Borra BEFORE DELETE ON A\nBEGIN\n  DELETE FROM B; -- its own statement\n"
        "  SELECT RAISE(ABORT, 'no; nunca');\nEND;\n"
        "create temp trigger t after insert on A begin select 1; end;\n"
        "CREATE TRIGGER P BEFORE DELETE ON A FOR EACH ROW EXECUTE FUNCTION f();\n"
        "INSERT INTO A VALUES (1);"));
    ASSERT_EQ(s.size(), 5) << s.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(s.at(1).startsWith(QStringLiteral("CREATE TRIGGER A_Borra")));
    EXPECT_TRUE(s.at(1).endsWith(QStringLiteral("END")));
    EXPECT_TRUE(s.at(1).contains(QStringLiteral("'no; nunca'")));
    EXPECT_TRUE(s.at(2).endsWith(QStringLiteral("end")));
    EXPECT_TRUE(s.at(3).endsWith(QStringLiteral("EXECUTE FUNCTION f()")));
    EXPECT_EQ(s.at(4), QStringLiteral("INSERT INTO A VALUES (1)"));
}
