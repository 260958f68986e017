#pragma once
// The mail settings of KORVA.TXT:
//   [SERVIDORCORREO]   the SMTP server, "host" or "host:port"; without it each
//                      message is written as an .eml file into the outbox
//   [BUZONCORREO]      the outbox folder (default "correo/" in the report folder)
//   [DOMINIOCORREO]    the company's mail domain, after each login
//   [REMITENTECORREO]  the sender (default the login at the domain)

#include <QString>

#include "platform/Correo.h"

namespace korva {

struct CorreoSetup {
    AjustesCorreo correo;
    QString dominio;  // empty: the settings lack [DOMINIOCORREO]
};

// The settings for mail sent by `login`, from the settings file.
CorreoSetup LeeCorreoSetup(const QString& login);

// The message for settings without a domain.
QString TextoSinDominio();

}  // namespace korva
