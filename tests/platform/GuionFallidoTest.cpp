// A schema script that fails: the user reads the engine's reason, never the
// script's text (nor the engine's lines that quote a statement of it).
#include <gtest/gtest.h>

#include "platform/Db.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;

namespace {

class GuionFallidoTest : public prueba::PruebaBD {};

TEST_F(GuionFallidoTest, TheMessageGivesTheReasonWithoutTheScriptsText) {
    struct Caso {
        const char* guion;
        bool soloPostgres;
        const char* razon;  // what the reason names
    };
    const Caso casos[] = {
        {"CREATE TABLE Guion_Uno (x {INT});\nINSERT INTO Guion_Falta (x) VALUES (1);", false, "guion_falta"},
        // A block whose statement the engine quotes as the error's context.
        {"DO $$ BEGIN EXECUTE 'CREATE ROLE pg_guion_reservado NOLOGIN'; END $$;", true, "pg_guion_reservado"},
        // A statement the engine points into, line by line.
        {"SELECT 1;\nSELECT x +\nFROM Guion_Uno;", false, "FROM"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guion);
        if (c.soloPostgres && !db().esPostgres()) continue;
        try {
            db().ejecutaScript(QString::fromUtf8(c.guion));
            ADD_FAILURE() << "the script ran";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.texto.contains(QLatin1String(c.razon), Qt::CaseInsensitive))
                << e.texto.toStdString();
            for (const char* texto : {"INSERT INTO", "EXECUTE", "DO $$", "SELECT x", "CONTEXT", "LINE "})
                EXPECT_FALSE(e.texto.contains(QLatin1String(texto))) << e.texto.toStdString();
        }
    }
}

}  // namespace
