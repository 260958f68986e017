#include "BenchCatalogo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <random>

#include "GeneraEmpresa.h"
#include "catalog/Catalogo.h"
#include "comun/BrowseCatalogo.h"
#include "comun/Ventanas.h"

namespace korva {

namespace {

// 2,000 item codes taken at random, the same on every run.
std::vector<QString> Codigos() {
    std::vector<QString> c;
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> item(1, kItems);
    for (int i = 0; i < 2000; ++i) c.push_back(QStringLiteral("IT%1").arg(1000000 + item(azar)));
    return c;
}

// The catalogue window shown on the company, closed afterwards.
class ConCatalogo {
  public:
    explicit ConCatalogo(const std::function<void()>& cambia) : cambia_(cambia) {
        cambia_();
        w = Ventanas::instancia<Catalogo>();
        w->show();
        QApplication::processEvents();
    }
    ~ConCatalogo() {
        Ventanas::cierra(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cambia_();
    }
    // The window showed a stored item with its stock list.
    bool muestra() const { return w->HayRegistro() && w->ListView1->topLevelItemCount() > 0; }
    Catalogo* w;

  private:
    std::function<void()> cambia_;
};

// The key procedure on a typed code: the item, its six descriptions, the
// permission check, the stock list (stock, committed quantity and cost per
// warehouse) and the equivalence list.
void BM_ClaveCatalogo(benchmark::State& st, std::function<void()> cambia) {
    ConCatalogo c(cambia);
    const auto codigos = Codigos();
    size_t i = 0;
    for (auto _ : st) {
        c.w->ponTexto(0, codigos[i++ % codigos.size()]);
        benchmark::DoNotOptimize(c.w->BuscaClave());
    }
    if (!c.muestra()) st.SkipWithError("no item shown");
}

// "Proximo" from an item, with both lists; `grupo` "" is "TODOS".
void BM_ProximoCatalogo(benchmark::State& st, std::function<void()> cambia, QString grupo) {
    ConCatalogo c(cambia);
    if (!grupo.isEmpty()) {
        const int k = c.w->Combo1->findData(grupo);
        c.w->Combo1->setCurrentIndex(k);
        emit c.w->Combo1->activated(k);
    }
    const auto codigos = Codigos();
    size_t i = 0;
    for (auto _ : st) {
        c.w->ponTexto(0, codigos[i++ % codigos.size()]);
        c.w->EjecutaAccion(QStringLiteral("Proximo"));
    }
    if (!c.muestra()) st.SkipWithError("no item shown");
}

// A code typed in the lookup window over "Con_Existencias" (anywhere in the
// code: no index helps, the list is read in code order until it is full).
void BM_BuscaConExistencias(benchmark::State& st, std::function<void()> cambia) {
    cambia();
    QLineEdit destino;
    BrowseCatalogo::Abre(1, QStringLiteral("Con_Existencias"), &destino, false);
    auto* b = Ventanas::cargada<BrowseCatalogo>();
    const auto codigos = Codigos();
    size_t i = 0;
    for (auto _ : st) b->ollave->setText(codigos[i++ % codigos.size()]);
    if (b->ListView1->topLevelItemCount() != 1) st.SkipWithError("the lookup did not find the code");
    Ventanas::cierra(b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cambia();
}

}  // namespace

void RegistraBenchCatalogo(const std::string& sufijo, const std::function<void()>& cambia) {
    benchmark::RegisterBenchmark(("CatalogoClave/" + sufijo).c_str(), BM_ClaveCatalogo, cambia)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("CatalogoProximo/" + sufijo).c_str(), BM_ProximoCatalogo, cambia, QString())
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("CatalogoProximoFiltro/" + sufijo).c_str(), BM_ProximoCatalogo, cambia,
                                 QStringLiteral("G5"))
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("BuscaConExistencias/" + sufijo).c_str(), BM_BuscaConExistencias, cambia)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
}

}  // namespace korva
