// Several dispatchers deliver vouchers of the same items at once, some of
// them the same voucher: nothing is delivered below the stock, no voucher is
// posted twice, and the end state equals the same deliveries made one after
// another in the order they were posted.
#include <gtest/gtest.h>

#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <latch>
#include <thread>

#include "Apoyo.h"
#include "stock/PosteoEntrega.h"
#include "support/BaseDatosPrueba.h"

using namespace korva;
using namespace korva::prueba;

namespace {

constexpr int kVales = 8;
constexpr int kDobles = 4;  // vouchers 1..4 are delivered from two workstations at once
const QDateTime kAntes(QDate(2025, 1, 2), QTime(8, 0));
const QDateTime kAhora(QDate(2025, 3, 3), QTime(9, 30));

// Voucher k (1..8) delivers 2 + k % 4 of A1 and, on every other one, 3 of B2
// first; 20 of A1 and 9 of B2 in stock do not cover them all.
QList<FilaEntrega> Filas(int k) {
    QList<FilaEntrega> f;
    if (k % 2) f << FilaEntrega{0, QStringLiteral("B2"), 3, {}, 3};
    f << FilaEntrega{int(f.size()), QStringLiteral("A1"), double(2 + k % 4), {}, 6};
    return f;
}

void Prepara(Db& db) {
    db.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES ('01', 'CENTRAL')"));
    for (const char* i : {"A1", "B2"}) {
        db.ejecuta(
            QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, Categoria) VALUES (?, ?, 0)"),
            {QString::fromLatin1(i), QString::fromLatin1(i)});
        db.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, '01')"),
                   {QString::fromLatin1(i)});
    }
    db.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (1, 'AC', ?)"), {kAntes});
    db.ejecuta(
        QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                       "Valor, ValorSegundaMoneda) VALUES (1, 0, 'D', 'A1', '01', 20, 4, 4), "
                       "(1, 1, 'D', 'B2', '01', 9, 2, 2)"));
    for (int k = 1; k <= kVales; ++k) {
        db.ejecuta(QStringLiteral("INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, FechaProceso, "
                                  "Usuario, Estado) VALUES (?, 'VS', ?, 'ana', 'EN')"),
                   {k, kAntes});
        for (const FilaEntrega& f : Filas(k))
            db.ejecuta(QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, "
                                      "Cantidad) VALUES (?, ?, ?, '01', ?)"),
                       {k, f.idx, f.item, f.cantidad});
    }
}

// Stock of both items, and every voucher's state and delivered lines.
QStringList Resultado(Db& db) {
    QStringList r;
    for (const char* i : {"A1", "B2"})
        r << QStringLiteral("%1 %2")
                 .arg(QLatin1String(i))
                 .arg(db.valor(QStringLiteral("SELECT SaldoItem(?, '01', ?)"),
                               {QString::fromLatin1(i), kAhora})
                          .toDouble());
    Consulta rs =
        db.consulta(QStringLiteral("SELECT e.NumeroDoc, e.Estado, e.UsuarioEntrega, d.IdxId, "
                                   "d.CanDespachada FROM MovimientoEncabezado e JOIN MovimientoDetalle d "
                                   "ON d.NumeroDoc = e.NumeroDoc ORDER BY e.NumeroDoc, d.IdxId"));
    while (rs.next())
        r << QStringLiteral("%1.%2 %3 %4 %5")
                 .arg(rs.entero(QStringLiteral("NumeroDoc")))
                 .arg(rs.entero(QStringLiteral("IdxId")))
                 .arg(rs.texto(QStringLiteral("Estado")), rs.texto(QStringLiteral("UsuarioEntrega")))
                 .arg(rs.numero(QStringLiteral("CanDespachada")));
    // What the deliveries consumed in their month.
    Consulta c =
        db.consulta(QStringLiteral("SELECT CodigoItem, Bodega, Periodo, Cantidad, Lineas FROM "
                                   "ConsumosPeriodo ORDER BY CodigoItem, Bodega, Periodo"));
    while (c.next())
        r << QStringLiteral("C %1/%2 %3 %4 %5")
                 .arg(c.texto(QStringLiteral("CodigoItem")), c.texto(QStringLiteral("Bodega")),
                      textoFecha(c.fecha(QStringLiteral("Periodo"))))
                 .arg(c.numero(QStringLiteral("Cantidad")))
                 .arg(c.entero(QStringLiteral("Lineas")));
    return r;
}

class PosteoEntregaConcurrenciaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        db = NuevaBaseDatos(&esquema, &carpeta);
        Prepara(*db);
        lugar = LugarDe(*db);
    }
    void TearDown() override {
        if (db) EliminaBaseDatos(*db, esquema);
    }

    QTemporaryDir carpeta;
    QString esquema, lugar;
    std::unique_ptr<Db> db;
};

TEST_F(PosteoEntregaConcurrenciaTest, NuncaBajoElSaldoNiDosVeces) {
    struct Hecho {
        int vale;
        PosteoEntrega::Resultado resultado;
    };
    QList<Hecho> hechos;
    QList<int> orden;  // vouchers in the order they were posted (their locks held)
    QStringList errores;
    QMutex m;
    const int hilos = kVales + kDobles;
    std::latch salida(hilos);
    std::vector<std::thread> ts;
    const bool postgres = db->esPostgres();
    for (int t = 0; t < hilos; ++t)
        ts.emplace_back([&, t] {
            const int vale = t < kVales ? t + 1 : t - kVales + 1;
            std::unique_ptr<Db> cn;
            try {
                cn = ConectaA(postgres, lugar);
            } catch (const DbError& e) {
                QMutexLocker l(&m);
                errores << e.texto;
            }
            salida.arrive_and_wait();
            if (!cn) return;
            try {
                PosteoEntrega p(*cn);
                p.trasLineas = [&] {
                    QMutexLocker l(&m);
                    orden << vale;
                };
                const auto r = p.postea(vale, Filas(vale), QStringLiteral("d%1").arg(t), kAhora);
                QMutexLocker l(&m);
                hechos << Hecho{vale, r.resultado};
            } catch (const DbError& e) {
                QMutexLocker l(&m);
                errores << e.texto;
            }
            cn->cerrar();
        });
    for (auto& h : ts) h.join();
    ASSERT_TRUE(errores.isEmpty()) << errores.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(hechos.size(), hilos);

    // Each voucher posted at most once; its twin then got the double-click answer.
    using R = PosteoEntrega::Resultado;
    int posteados = 0;
    for (int k = 1; k <= kVales; ++k) {
        int veces = 0, repetidos = 0;
        for (const Hecho& h : hechos)
            if (h.vale == k) {
                veces += h.resultado == R::Posteado;
                repetidos += h.resultado == R::YaPosteado;
            }
        EXPECT_LE(veces, 1) << k;
        if (veces == 1 && k <= kDobles) {
            EXPECT_EQ(repetidos, 1) << k;
        }
        posteados += veces;
    }
    EXPECT_EQ(orden.size(), posteados);
    EXPECT_GT(posteados, 0);
    EXPECT_LT(posteados, kVales);  // the stock does not cover every voucher

    // Never below the stock.
    for (const char* i : {"A1", "B2"})
        EXPECT_GE(db->valor(QStringLiteral("SELECT SaldoItem(?, '01', ?)"), {QString::fromLatin1(i), kAhora})
                      .toDouble(),
                  0)
            << i;

    // The same deliveries one after another on a fresh database: those posted,
    // in their order, all post; every other one is refused for stock.
    QStringList alaVez = Resultado(*db);
    EXPECT_FALSE(alaVez.filter(QRegularExpression(QStringLiteral("^C A1/01 2025-03-01 00:00:00 \\d+ \\d+$")))
                     .isEmpty())
        << alaVez.join(QLatin1Char('\n')).toStdString();
    QTemporaryDir otraCarpeta;
    QString otroEsquema;
    auto otra = NuevaBaseDatos(&otroEsquema, &otraCarpeta);
    Prepara(*otra);
    for (int k : orden) {
        const QString login =
            db->valor(QStringLiteral("SELECT UsuarioEntrega FROM MovimientoEncabezado WHERE NumeroDoc = ?"),
                      {k})
                .toString();
        EXPECT_EQ(PosteoEntrega(*otra).postea(k, Filas(k), login, kAhora).resultado, R::Posteado) << k;
    }
    for (int k = 1; k <= kVales; ++k) {
        if (orden.contains(k)) continue;
        EXPECT_EQ(PosteoEntrega(*otra).postea(k, Filas(k), QStringLiteral("x"), kAhora).resultado,
                  R::SinSaldo)
            << k;
    }
    EXPECT_EQ(alaVez, Resultado(*otra));
    EliminaBaseDatos(*otra, otroEsquema);
}

}  // namespace
