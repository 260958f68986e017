#include "issues/ArchivoValesPlano.h"

#include <QStringList>

#include "comun/ArchivoProblemas.h"
#include "comun/TextoWindows.h"

namespace korva {

namespace {

QString enRegistro(int n) { return QStringLiteral(" En Registro ==> ") + QString::number(n); }

QString sinBlancosFinales(const QString& s) {
    qsizetype fin = s.size();
    while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) --fin;
    return s.left(fin);
}

// A refused field of record n, named as every message of the run names its record.
QString rechazo(const char* campo, const QString& razon, QStringView valor, int n) {
    return QString::fromLatin1(campo) + QStringLiteral(": ") + RechazoCampo(razon, valor) + enRegistro(n);
}

}  // namespace

LecturaPlano LeeArchivoValesPlano(const QByteArray& contenido, const ResolutoresPlano& resolutores) {
    LecturaPlano r;
    QList<QByteArray> lineas = contenido.split('\n');
    // The piece after the last line end is no record (the last line may lack its end).
    if (!lineas.isEmpty() && lineas.constLast().isEmpty()) lineas.removeLast();
    int n = 0;
    for (QByteArray bytes : lineas) {
        ++n;
        if (bytes.endsWith('\r')) bytes.chop(1);
        const QString linea = DesdeWindows1252(bytes);
        if (linea.size() != kLargoRegistroPlano) {
            // The fields of a record of another length cannot be placed.
            r.problemas.append({n, QStringLiteral("Registro de %1 caracteres, debe tener %2")
                                           .arg(linea.size())
                                           .arg(kLargoRegistroPlano) +
                                       enRegistro(n)});
            continue;
        }
        const int antes = r.problemas.size();
        RegistroPlano reg;
        reg.linea = n;
        reg.item = sinBlancosFinales(linea.mid(0, 12));
        reg.destino = sinBlancosFinales(linea.mid(25, 10));

        // Windows-1252 is one byte a character: the field's bytes are its columns.
        const auto cantidad = LeeNumeroArchivo(QByteArrayView(bytes).sliced(12, 13));
        if (const char* que = RazonNumero(cantidad))
            r.problemas.append({n, rechazo("Cantidad", QString::fromLatin1(que), linea.mid(12, 13), n)});
        else
            reg.cantidad = *cantidad;
        // A code with a control character is no code of the catalogue or the
        // destinations, and is not asked for.
        const QString itemMalo = RazonTexto(reg.item, 12);
        if (!itemMalo.isEmpty()) r.problemas.append({n, rechazo("Item", itemMalo, reg.item, n)});
        const QString destinoMalo = RazonTexto(reg.destino, 10);
        if (!destinoMalo.isEmpty()) r.problemas.append({n, rechazo("Destino", destinoMalo, reg.destino, n)});
        // Day first, whatever the workstation's settings.
        reg.fecha = QDate::fromString(linea.mid(35, 10), QStringLiteral("dd/MM/yyyy"));
        if (!reg.fecha.isValid())
            r.problemas.append({n, QStringLiteral("Fecha no valida En Registro ==>") + QString::number(n)});

        if (resolutores.item && itemMalo.isEmpty()) {
            if (const auto item = resolutores.item(reg.item))
                reg.item = *item;
            else
                r.problemas.append({n, QStringLiteral("Codigo No Localizado") + enRegistro(n)});
        }
        if (resolutores.destino && destinoMalo.isEmpty()) {
            if (const auto destino = resolutores.destino(reg.destino))
                reg.destino = *destino;
            else
                r.problemas.append({n, QStringLiteral("Destino No Localizado") + enRegistro(n)});
        }
        if (r.problemas.size() == antes) r.registros.append(reg);
    }
    return r;
}

QString TextoProblemasPlano(const QList<ProblemaPlano>& problemas, int maximo) {
    QStringList textos;
    textos.reserve(problemas.size());
    for (const ProblemaPlano& p : problemas) textos << p.texto;
    return TextoProblemas(textos, maximo);
}

}  // namespace korva
