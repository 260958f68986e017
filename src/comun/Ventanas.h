#pragma once
// Every window but the hint window is a single instance, made the first time
// anything touches it. Closing a window unloads it; touching it again makes a
// new one, as the program always did.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace korva {

class Ventanas {
public:
    // The one instance of window T, made (not shown) when there is none.
    template <class T>
    static T* instancia() {
        auto& m = mapa();
        auto it = m.find(std::type_index(typeid(T)));
        if (it != m.end() && it->second) return static_cast<T*>(it->second.data());
        T* w = new T();
        w->setAttribute(Qt::WA_DeleteOnClose);
        m[std::type_index(typeid(T))] = w;
        return w;
    }
    // Whether window T is loaded now, without making it.
    template <class T>
    static T* cargada() {
        auto& m = mapa();
        auto it = m.find(std::type_index(typeid(T)));
        return it != m.end() && it->second ? static_cast<T*>(it->second.data()) : nullptr;
    }
    template <class T>
    static void descarga() {
        if (T* w = cargada<T>()) cierra(w);
    }
    // Every loaded window, closed (and so unloaded) now.
    static void descargaTodas(QWidget* excepto = nullptr);
    static QList<QWidget*> cargadas();
    static void cierra(QWidget* w);

private:
    static std::map<std::type_index, QPointer<QWidget>>& mapa();
};

// One entry of the window table: a window's name and the routine that gives its
// single instance. Each subsystem folder lists its own windows (Registro.h of
// the folder); the main window's table joins those lists.
using CreaVentana = QWidget* (*)();
struct EntradaVentana {
    const char* nombre;
    CreaVentana crea;
};

template <class T>
QWidget* InstanciaVentana() {
    return Ventanas::instancia<T>();
}

}  // namespace korva
