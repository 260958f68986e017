#pragma once
// "Entregas": the dispatcher's window for one voucher released to the
// warehouse, opened modally by the delivery queue. The dispatcher types, row
// by row, what he hands out (for a return: what he takes back) and a serial;
// each quantity is checked as its field is left, against the authorised
// quantity and the stock at loading, or against the contract of a contract
// voucher. "Grabar" checks every row again and posts the voucher through
// PosteoEntrega; "Imprimir" prints it once posted. A member of the document
// window pattern without "Nuevo", navigation or annulment.

#include <QVector>
#include <optional>

#include "issues/EntregaStore.h"
#include "patterns/VentanaDocumento.h"
#include "stock/ContratoVale.h"

class QLabel;

namespace korva {

class EntregaVale : public VentanaDocumento {
    Q_OBJECT
  public:
    EntregaVale();

    // Grid columns.
    enum Columna { kItem = 0, kAutorizada = 1, kDespachada = 2, kSerie = 3 };
    static constexpr int kUltimaLinea = 100;

    QLabel* Label7 = nullptr;  // title of the voucher type
    QLabel* Label9 = nullptr;  // the contract of a contract voucher

    // What each row keeps of the line it stands for: its IdxId (-1: no line),
    // warehouse, the stock at loading, the authorised quantity, whether the
    // item asks for a serial.
    struct Fila {
        int idx = -1;
        QString bodega;
        double existencia = 0;
        double autorizada = 0;
        bool seriable = false;
    };
    const Fila& fila(int i) const { return filas_[i]; }

    // Shown as the queue hands it over: application-modal, back when closed.
    void MuestraModal();
    // "Grabar": the voucher as stored now, every row checked, then the posting.
    void GrabaEntrega();
    // The posting: each row into its line and the voucher to "AC", through
    // PosteoEntrega, whose refusals are shown. True when posted.
    bool SaveValores();
    // "Imprimir": the posted voucher's print.
    void ImprimeDocumento();

  protected:
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaNumero(const QString& texto) override;
    void LineasCreadas() override;
    void Graba() override { GrabaEntrega(); }
    void Imprime() override { ImprimeDocumento(); }
    void Browse() override {}
    void Foto() override {}
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    EntregaStore& entregas() const { return static_cast<EntregaStore&>(store()); }
    // Whether row i's delivered quantity passes, breaks a rule (`falla`
    // says which) or, an item off a contract at its field, neither. At
    // saving (`alGrabar`) an item off the contract passes.
    struct Falla {
        QString texto;
        bool mensaje = false;  // a message box rather than a hint
    };
    enum class Resultado { Pasa, Falla, Callado };
    Resultado revisaCantidad(int i, bool alGrabar, Falla* falla) const;
    std::optional<Falla> revisaSerie(int i, bool alGrabar) const;
    // The finding shown at row i's field, which gets the focus.
    void muestraFalla(int f, int i, const Falla& falla);
    void ponTitulos(const QString& tipo);
    void ponGrabar(bool habilitado);
    bool teclaFila(int f, int i, int tecla, Qt::KeyboardModifiers mods);

    QVector<Fila> filas_;
    std::optional<ContratoVale> contrato_;
    QString tipo_;  // the shown voucher's own type
};

}  // namespace korva
