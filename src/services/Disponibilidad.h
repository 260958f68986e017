#pragma once
// The machine availability run over the maintenance system's database: the
// figures from which each machine's availability is judged for a period
// (programmed hours, hour-meter readings and hours, additional hours,
// workshop stays and workshop hour-meter hours, minor jobs, each with the
// hours to deduct), gathered into the work table DISPONIBILIDAD that
// "Disponibilidad.rpt" prints.
//
// Every work table is a temporary table of the connection the caller holds
// open: nothing is written into the maintenance file, and a run at one
// workstation never touches another's. The report engine reads
// DISPONIBILIDAD through the same connection.
//
// A working day runs from 06:00 of its date to 06:00 of the next; the period
// runs from 06:00 of the start date to `FinPeriodo`, 06:00 of the day after
// the end date. Programmed and workshop hour-meter hours are taken from S to
// E, the other readings after S up to E + 1 day (E keeps its time of day).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace korva {

class BaseMantenimiento;
class DeduciblesMantenimiento;

class Disponibilidad {
  public:
    explicit Disponibilidad(BaseMantenimiento& m) : m_(m) {}

    // Builds every work table of the period from `inicio` (S) to `fin` (E).
    // `compania` and `clase`, when given, keep the machines of that company
    // and of that class description (a machine without class then drops
    // out). DbError when a statement fails; nothing half-built is kept.
    void Corre(const QDateTime& inicio, const QDateTime& fin, const std::optional<QString>& compania = {},
               const std::optional<QString>& clase = {});

    // The descriptions of the companies and of the machine classes, in the
    // order the file keeps them: the window's two lists.
    QStringList Companias();
    QStringList Clases();

    // 06:00 of the day after `fin`'s date.
    static QDateTime FinPeriodo(const QDateTime& fin);

    static inline const QString kTabla = QStringLiteral("DISPONIBILIDAD");

  private:
    void tabla(const QString& nombre, const QString& seleccion, const QVariantList& valores = {});
    void horasTaller(const QDateTime& s6, const QDateTime& finPeriodo, DeduciblesMantenimiento& d);
    void trabajosVarios(const QDateTime& inicio, const QDateTime& fin, DeduciblesMantenimiento& d);
    BaseMantenimiento& m_;
};

}  // namespace korva
