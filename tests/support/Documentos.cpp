#include "support/Documentos.h"

namespace korva::prueba {

void Documentos::Bodega(const QString& codigo, const QString& descripcion) {
    db_.ejecuta(QStringLiteral("INSERT INTO Bodegas (CodigoBodega, Descripcion) VALUES (?, ?)"),
                {codigo, descripcion.isEmpty() ? QStringLiteral("BODEGA ") + codigo : descripcion});
}

void Documentos::Item(const QString& codigo, const QString& grupoContable, const QString& tipoActividad) {
    db_.ejecuta(QStringLiteral("INSERT INTO Catalogo (CodigoItem, Descripcion, GrupoContable, TipoActividad) "
                               "VALUES (?, ?, ?, ?)"),
                {codigo, QStringLiteral("ITEM ") + codigo, grupoContable,
                 tipoActividad.isEmpty() ? QVariant() : QVariant(tipoActividad)});
}

void Documentos::Existencia(const QString& item, const QString& bodega) {
    db_.ejecuta(QStringLiteral("INSERT INTO Existencias (CodigoItem, Bodega) VALUES (?, ?)"), {item, bodega});
}

void Documentos::Desactiva(const QString& item) {
    db_.ejecuta(QStringLiteral("UPDATE Catalogo SET Categoria = 1 WHERE CodigoItem = ?"), {item});
}

void Documentos::Destino(const QString& codigo, const QString& descripcion) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO Destinos_T (CodigoDestino, Descripcion, Tipo) VALUES (?, ?, 'CC')"),
        {codigo, descripcion.isEmpty() ? QStringLiteral("DESTINO ") + codigo : descripcion});
}

void Documentos::Perfil(const QString& perfil, const QStringList& programas, bool total) {
    db_.ejecuta(QStringLiteral("INSERT INTO NombrePerfiles (CodigoPerfil, Descripcion) VALUES (?, ?)"),
                {perfil, QStringLiteral("PERFIL ") + perfil});
    for (int k = 0; k < programas.size(); ++k)
        db_.ejecuta(QStringLiteral("INSERT INTO Acceso (Usuario, IdxId, Programa, Acceso, Total) "
                                   "VALUES (?, ?, ?, 1, ?)"),
                    {perfil, k, programas[k], total ? 1 : 0});
}

void Documentos::Usuario(const QString& login, const QString& perfil, const QStringList& bodegas) {
    db_.ejecuta(QStringLiteral("INSERT INTO Usuarios_T (Login, Descripcion, Perfil) VALUES (?, ?, ?)"),
                {login, login.toUpper(), perfil});
    for (int k = 0; k < bodegas.size(); ++k)
        db_.ejecuta(QStringLiteral("INSERT INTO UsuariosBodegas (Usuario, IdxId, Bodega) VALUES (?, ?, ?)"),
                    {login, k, bodegas[k]});
}

void Documentos::Vale(int numero, const QString& transaccion, const QString& estado, const QDateTime& entrega,
                      const QString& usuario, const QDateTime& proceso) {
    db_.ejecuta(
        QStringLiteral(
            "INSERT INTO MovimientoEncabezado (NumeroDoc, Transaccion, Estado, FechaEntrega, Usuario, "
            "FechaProceso) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, transaccion, estado, entrega.isValid() ? QVariant(entrega) : QVariant(), usuario,
         proceso.isValid() ? QVariant(proceso) : QVariant()});
}

void Documentos::LineaVale(int numero, int idx, const QString& item, const QString& bodega, double cantidad,
                           double despachada) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO MovimientoDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "CanDespachada) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, idx, item, bodega, cantidad, despachada});
}

void Documentos::Recepcion(int numero, const QString& factura, const QString& estado,
                           const QDateTime& llegada) {
    db_.ejecuta(QStringLiteral(
                    "INSERT INTO Recepciones (NumeroDoc, Factura, Estado, FechaLlegada) VALUES (?, ?, ?, ?)"),
                {numero, factura, estado, llegada});
}

void Documentos::LineaRecepcion(int numero, const QString& factura, int idx, const QString& item,
                                const QString& bodega, double recibida, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO RecepcionesDetalle (NumeroDoc, Factura, IdxId, CodigoItem, Bodega, "
                       "CantidadRecibida, CostoSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {numero, factura, idx, item, bodega, recibida, costo});
}

void Documentos::Entrada(int numero, const QString& estado, const QDateTime& fecha) {
    db_.ejecuta(QStringLiteral("INSERT INTO Traslados (NumeroDoc, Estado, Fecha) VALUES (?, ?, ?)"),
                {numero, estado, fecha});
}

void Documentos::LineaEntrada(int numero, int idx, const QString& item, const QString& bodega,
                              double cantidad, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO TrasladosDetalle (NumeroDoc, IdxId, CodigoItem, Bodega, Cantidad, "
                       "ValorSegunaMoneda) VALUES (?, ?, ?, ?, ?, ?)"),
        {numero, idx, item, bodega, cantidad, costo});
}

void Documentos::Ajuste(int numero, const QString& estado, const QDateTime& fecha) {
    db_.ejecuta(QStringLiteral("INSERT INTO Ajustes (Numero, Estado, Fecha) VALUES (?, ?, ?)"),
                {numero, estado, fecha});
}

void Documentos::LineaAjuste(int numero, int idx, const QString& tipo, const QString& item,
                             const QString& bodega, double cantidad, double costo) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO AjustesDetalle (Numero, IdxId, Tipo, Referencia, Bodega, Cantidad, "
                       "ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {numero, idx, tipo, item, bodega, cantidad, costo});
}

void Documentos::Traslado(int numero, const QString& estado, const QDateTime& fecha, const QString& origen,
                          const QString& destino) {
    db_.ejecuta(
        QStringLiteral("INSERT INTO TrasBodega (NumeroDoc, Estado, Fecha, BodegaOrigen, BodegaDestino) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {numero, estado, fecha, origen, destino});
}

void Documentos::LineaTraslado(int numero, int idx, const QString& item, double cantidad, double costo) {
    db_.ejecuta(QStringLiteral("INSERT INTO TrasBodegaDetalle (NumeroDoc, IdxId, CodigoItem, Cantidad, "
                               "ValorSegundaMoneda) VALUES (?, ?, ?, ?, ?)"),
                {numero, idx, item, cantidad, costo});
}

}  // namespace korva::prueba
