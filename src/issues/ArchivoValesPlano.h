#pragma once
// The batch file of material requests: fixed-width records of 45 characters,
// one a line (CR LF or LF; the last line may lack its end), Windows-1252
// text. A plain reader: bytes in, accepted records and problems out; the
// catalogue and the destinations are asked through the resolvers, so the
// reader is tested and fuzzed without a database.
//
//   1-12 item code | 13-25 quantity | 26-35 destination | 36-45 date dd/MM/yyyy

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace korva {

struct RegistroPlano {
    int linea = 0;  // from 1, in file order
    QString item;   // after replacement by its equivalence
    double cantidad = 0;
    QString destino;  // the destination's own code
    QDate fecha;
};

struct ProblemaPlano {
    int linea = 0;
    QString texto;  // names the record, as every message does
};

struct LecturaPlano {
    QList<RegistroPlano> registros;  // only records without any problem
    QList<ProblemaPlano> problemas;  // in file order; a record may have several
};

// Each resolver answers the code to store, or nothing when unknown. An
// empty resolver accepts the code as it stands.
struct ResolutoresPlano {
    std::function<std::optional<QString>(const QString&)> item;
    std::function<std::optional<QString>(const QString&)> destino;
};

inline constexpr int kLargoRegistroPlano = 45;

// The problems as one message a user can read: the first `maximo` of them,
// one a line, and how many more there are.
QString TextoProblemasPlano(const QList<ProblemaPlano>& problemas, int maximo = 50);

LecturaPlano LeeArchivoValesPlano(const QByteArray& contenido, const ResolutoresPlano& resolutores = {});

}  // namespace korva
