#pragma once
// "Ajustes al Inventario y Devoluciones a Proveedores": inventory adjustments
// and returns to suppliers, lines of type "D" (stock in) and "C" (stock out)
// in 51 rows. Entered "IN", authorised with "Autorizar Ajuste" (or in the
// authorisation tree), posted with "Actualizar" at weighted average cost,
// annulled with "Borrar" in any state. A member of the document window
// pattern; its statements are the AjustesStore's and the posting engine's.

#include "adjustments/AjustesStore.h"
#include "patterns/VentanaDocumento.h"

namespace korva {

class Ajustes : public VentanaDocumento {
    Q_OBJECT
  public:
    Ajustes();

    // Grid columns.
    enum Columna {
        kTipo = 0,
        kItem = 1,
        kBodega = 2,
        kExistencias = 3,
        kDisponibles = 4,
        kCantidad = 5,
        kValor = 6
    };
    static constexpr int kUltimaLinea = 50;

    QPushButton* SSCommand3 = nullptr;  // "Autorizar Ajuste"
    QPushButton* SSCommand1 = nullptr;  // "Actualizar"

    // "Actualizar": the posting of the authorised adjustment.
    void ActualizaKardex();

  protected:
    qint64 CreaDocumento() override;
    void AlMostrar(const DocumentoMostrado& d) override;
    void CampoLineaDejado(int f, int i) override;
    bool RevisaGrabar() override;
    void CompletaEncabezado(QVariantMap* valores) override;
    void Imprime() override;

  private:
    AjustesStore& ajustes() const { return static_cast<AjustesStore&>(store()); }
    bool cargaTipos();
    void revisaTipo(int i);
    void revisaCantidad(int i);
};

}  // namespace korva
