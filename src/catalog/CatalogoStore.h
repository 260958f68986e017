#pragma once
// The statements of the item windows (catalogue, equivalent codes, bin
// locations): an item's item-and-warehouse rows and equivalent codes, read for
// the lists and written with the item. Database errors reach the caller
// (DbError); writes run inside the caller's transaction.

#include <QList>
#include <QString>

namespace korva {

// One warehouse of an item, with its figures now.
struct LineaBodega {
    QString bodega;
    QString desBodega;
    QString ubicacion;
    double existencia = 0;  // stock now (ExistenciaFecha)
    double disponible = 0;  // stock plus the committed quantity
    double costo = 0;       // current unit cost
};

struct LineaEquivalencia {
    QString equivalencia;
    QString fabricante;
    bool reemplaza = false;
};

// A code and its description, for the lists of the window.
struct CodigoDescripcion {
    QString codigo;
    QString descripcion;
};

namespace CatalogoStore {

// The activity types and the accounting groups, by code.
QList<CodigoDescripcion> Actividades();
QList<CodigoDescripcion> GruposContables();

// The item's warehouses (ExCatalogo), by warehouse, with their figures now.
QList<LineaBodega> Bodegas(const QString& codigo);
// The item's equivalent codes, by position.
QList<LineaEquivalencia> Equivalencias(const QString& codigo);

// A new item's first item-and-warehouse row, holding only the code; none
// when the code has a row already.
void CreaExistenciaInicial(const QString& codigo);
// The rows that belong to the item and go with it: its item-and-warehouse
// rows and its equivalent codes.
void BorraRelaciones(const QString& codigo);
// The item with every row that belongs to it. A document that names the
// item makes the database refuse it (DbError).
void BorraItem(const QString& codigo);

// The item, other than `codigo`, that already uses the equivalent code
// (the first by item and position); "" when none does.
QString OtroItemConEquivalencia(const QString& equivalencia, const QString& codigo);

enum class Borrado { Borrada, ConExistencias, NoGuardada };
// Deletes the item's row of that warehouse when its stock there now is zero
// and, when it is the item's last row, the item's stock is zero in every
// warehouse (else its stock would vanish from every figure). One transaction.
Borrado BorraUbicacion(const QString& codigo, const QString& bodega);

}  // namespace CatalogoStore

}  // namespace korva
