#pragma once
// A requisition as a pair of exchange files: the header "REQ<n>.RQE" (one
// record of six fields) and the lines "REQ<n>.RQD" (one record of two fields
// per line). A record is its fields each in double quotes, joined by ","
// with no blank, ended by CR LF, in Windows-1252. A value can hold a comma
// but never a double quote (nothing escapes it). No widget here: the window
// hands values in and takes values out.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace korva {

struct RequisicionIntercambio {
    // Number, priority, date ("yyyy/mm/dd"), destination, second-document type and number.
    QString numero, prioridad, fecha, destino, tipoDocumento, documentoDos;
    struct Linea {
        QString item;
        QString cantidad;
    };
    QList<Linea> lineas;
};

class ErrorIntercambio : public std::runtime_error {
  public:
    explicit ErrorIntercambio(const QString& texto) : std::runtime_error(texto.toStdString()), texto(texto) {}
    QString texto;
};

namespace intercambio {

inline constexpr int kMaximoLineas = 101;
// The widths of the columns an item code and the header's destination,
// second-document type and number go into: a longer value is refused, never cut.
inline constexpr int kLargoItem = 12;
inline constexpr int kLargoCodigo = 10;

// The two files' contents. Throws ErrorIntercambio naming the field whose
// value holds a double quote or a character Windows-1252 lacks.
QByteArray Encabezado(const RequisicionIntercambio& r);
QByteArray Lineas(const RequisicionIntercambio& r);

// "REQ<n>.RQE" and "REQ<n>.RQD" in `carpeta`, each written whole (an older
// pair is replaced, never appended to), the lines file first. Answers the
// header file's path.
QString Escribe(const QString& carpeta, const RequisicionIntercambio& r);

// The lines file of a chosen header file: its name with the last character
// "D", found whatever the case of the name on disk.
QString ArchivoLineas(const QString& encabezado);

// One malformed record: file ("RQE"/"RQD"), line (from 1), field (from 1; 0
// the whole record) and what is wrong.
struct Falla {
    QString archivo;
    int linea = 0;
    int campo = 0;
    QString texto;
    QString describe() const;
};

// Reads a pair from the files' contents: the requisition, or every fault
// found in either file (then nothing of it is to be used). Several header
// records: the last holds.
struct Lectura {
    RequisicionIntercambio requisicion;
    QList<Falla> fallas;
    bool valida() const { return fallas.isEmpty(); }
};
Lectura Lee(const QByteArray& encabezado, const QByteArray& lineas);
// The same from a chosen header file and its lines file, each read whole.
Lectura LeeArchivos(const QString& encabezado);

}  // namespace intercambio

}  // namespace korva
