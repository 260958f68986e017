/*
 * Reads the mail settings for one login from the settings file: the domain without a leading "@",
 * the server, the outbox placed inside the report folder, and the sender, which defaults to the
 * login at the domain. It also builds the message shown when the domain section is missing.
 */
#include "reception/CorreoSetup.h"

#include <QDir>
#include <QStringList>

#include "comun/Estado.h"
#include "comun/Setup.h"

namespace korva {

CorreoSetup LeeCorreoSetup(const QString& login) {
    QStringList items;
    LeeItemsSetup(RutaSetup(), items);
    CorreoSetup s;
    s.dominio = ValorSetup(items, QStringLiteral("[DOMINIOCORREO]")).trimmed();
    if (s.dominio.startsWith(QLatin1Char('@'))) s.dominio.remove(0, 1);
    s.correo.servidor = ValorSetup(items, QStringLiteral("[SERVIDORCORREO]")).trimmed();
    s.correo.buzon = ValorSetup(items, QStringLiteral("[BUZONCORREO]")).trimmed();
    // A relative outbox is a folder of the report folder.
    if (s.correo.buzon.isEmpty()) s.correo.buzon = QStringLiteral("correo");
    // QDir::filePath keeps an absolute outbox as it is and joins a relative one onto the report
    // folder.
    s.correo.buzon = QDir(RutaReporte).filePath(s.correo.buzon);
    s.correo.remitente = ValorSetup(items, QStringLiteral("[REMITENTECORREO]")).trimmed();
    if (s.correo.remitente.isEmpty()) s.correo.remitente = login + QLatin1Char('@') + s.dominio;
    return s;
}

QString TextoSinDominio() {
    return QStringLiteral("Falta la seccion [DOMINIOCORREO] en %1: no se envio el anuncio de llegada")
        .arg(RutaSetup());
}

}  // namespace korva
