#pragma once
// The accounting interface record shared by the ledger files "ALW01.TXT",
// "ALR01.TXT" and "ALS01.TXT": fixed-width fields (`FormateaCampo`) laid out
// in one line of 262 characters plus CR LF (`EscribeRegistro`), in the
// Windows-1252 code page the ledger reads.
//
// A writer builds every record in memory (`ArchivoInterfaz`); a field that
// cannot be formatted fails the record, and the file is written completely
// or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace korva {

// A value that does not fit its field, a record that is not whole, or a file
// that cannot be written. `texto` is what the writer's window shows.
class ErrorInterfaz : public std::runtime_error {
  public:
    explicit ErrorInterfaz(const QString& t);
    QString texto;
};

inline constexpr int kLargoRegistro = 262;
inline constexpr int kCamposRegistro = 37;

// One field of width `nLargo` by kind: F (text, cut and filled with the first
// character of `xRelleno`), A / L (text, blank filled), X (text,
// right-aligned), N (number with implied decimals), Q (number with a visible
// point), Z (yyyymmdd), W (mmddyy), D (yymmdd); any other kind gives "".
// A null value is the empty text. Numbers are first written with 15
// significant digits. Throws ErrorInterfaz when the value cannot be formatted
// (a number too wide for the field, a text that is not a number or a date).
QString FormateaCampo(const QVariant& xValor, const QString& xTipo, int nLargo, int nDecimales,
                      const QVariant& xRelleno);

// One record of type "A" to "E" from `aCampos` (indices 1 to 37; 0 is not
// read): exactly 262 characters followed by CR LF. Throws ErrorInterfaz
// naming the field that does not fit.
QString EscribeRegistro(const QVariantList& aCampos, const QString& xTipoRegistro, const QString& xFormaPago);

// The ledger's counterparty number of a supplier's Nit: dots dropped, what
// follows the first "-" dropped, at most 9 characters, "0" filled on the left
// ("890.123.456-7" gives "890123456", "" gives "000000000").
QString NumeroTercero(const QString& nit);

// Text in Windows-1252; throws ErrorInterfaz for a character it cannot hold.
QByteArray AWindows1252(const QString& texto);

// One interface file: the records of a voucher, kept in memory until
// Cierra() writes them all (the old file stays whole until then).
class ArchivoInterfaz {
  public:
    explicit ArchivoInterfaz(QString ruta) : ruta_(std::move(ruta)) {}
    // Adds one record; on failure nothing of it is kept.
    void EscribeRegistro(const QVariantList& aCampos, const QString& xTipoRegistro,
                         const QString& xFormaPago);
    int registros() const { return registros_; }
    const QByteArray& contenido() const { return bytes_; }
    void Cierra();

  private:
    QString ruta_;
    QByteArray bytes_;
    int registros_ = 0;
};

}  // namespace korva
