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
// fuzzed without a database. A file is taken whole or not at all.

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

struct LecturaCotizacion {
    QString rechazo;                      // a header the file cannot be read by: nothing read
    QStringList problemas;                // numbers that are none, by line and field: nothing imported
    QList<RegistroCotizacion> registros;  // every record, when the file is valid
    bool valida() const { return rechazo.isEmpty() && problemas.isEmpty(); }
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
