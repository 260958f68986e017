#pragma once
// The quotation file a supplier sends: a header line whose markers fix the
// columns of the fields, then one record a line (CR LF or LF; the last line
// may lack its end; empty lines are skipped), Windows-1252 text.
//
//   [CODIGO]            [VALOR]        [DTO]        <- header: a marker's "[" is its column
//   AB1234=             12500.50       5.5
//
// A plain reader: bytes in, records or the reasons for refusing the file out;
// the catalogue is asked through a function, so the reader is tested and
// fuzzed without a database. A file is taken whole or not at all: a code
// with a control character (a NUL), a negative price or discount, or a
// discount above 100 % refuses it, and so does a file without any record.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace korva {

struct RegistroCotizacion {
    int linea = 0;   // from 1 (the header), in file order
    QString codigo;  // the supplier's code field, trailing blanks cut
    double valor = 0;
    double descuento = 0;
};

// How many refused fields are named; the others are only counted.
inline constexpr int kProblemasNombrados = 100;

struct LecturaCotizacion {
    QString rechazo;               // a header the file cannot be read by, or no record at all: nothing read
    QStringList problemas;         // the first fields refused, by line and field, in file order
    qsizetype totalProblemas = 0;  // every field refused: any, and nothing is imported
    QList<RegistroCotizacion> registros;  // every record, when the file is valid
    bool valida() const { return rechazo.isEmpty() && totalProblemas == 0; }
};

// Field widths of the markers.
inline constexpr int kAnchoCodigo = 20;
inline constexpr int kAnchoValor = 15;
inline constexpr int kAnchoDescuento = 5;

LecturaCotizacion LeeArchivoCotizacion(const QByteArray& contenido);

// The item code in a code field: the candidates end at each "="; a candidate
// whose second character is a letter A-Z gets a dash after it, and the
// first one the catalogue holds is the answer. Otherwise the text after the
// last "=" as it stands (all of it without any "=").
QString ExtraeCodigo(const QString& campo, const std::function<bool(const QString&)>& existe);

}  // namespace korva
