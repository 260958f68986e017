#include "issues/ArchivoValesPlano.h"

#include <QRegularExpression>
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

// Blanks, or one number with "." as decimal point and nothing else.
std::optional<double> leeCantidad(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression kNumero(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!kNumero.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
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

        if (const auto c = leeCantidad(linea.mid(12, 13))) {
            reg.cantidad = *c;
        } else {
            r.problemas.append({n, QStringLiteral("Cantidad no valida \"") + linea.mid(12, 13).trimmed() +
                                       QLatin1Char('"') + enRegistro(n)});
        }
        // Day first, whatever the workstation's settings.
        reg.fecha = QDate::fromString(linea.mid(35, 10), QStringLiteral("dd/MM/yyyy"));
        if (!reg.fecha.isValid())
            r.problemas.append({n, QStringLiteral("Fecha no valida En Registro ==>") + QString::number(n)});

        if (resolutores.item) {
            if (const auto item = resolutores.item(reg.item))
                reg.item = *item;
            else
                r.problemas.append({n, QStringLiteral("Codigo No Localizado") + enRegistro(n)});
        }
        if (resolutores.destino) {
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
