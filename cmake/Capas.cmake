# The two libraries of the program, decided by one rule on the file's path
# (docs/ARCHITECTURE.md, "Layers"). A file belongs to the widget-free core,
# korva_nucleo, when
#   - it is under src/stock/, or
#   - its name ends in "Store" (a store: src/x/FooStore.cpp), or
#   - its name begins with "Archivo" (a reader or writer of exchange files), or
#   - it is one of KORVA_NUCLEO_ARCHIVOS below (the database layer and its
#     dialect, the program-wide state and routines, the record core).
# Every other file is the window library's, korva_lib. The core links Qt Core,
# Gui and Sql but not Widgets: a core file that includes a widget header does
# not compile.
set(KORVA_NUCLEO_ARCHIVOS
  platform/BaseLocal platform/Clave platform/Db platform/Dialecto platform/ErroresMotor
  platform/FuncionesStock platform/Idioma platform/Mantenimiento platform/Reloj platform/SistemaOperativo
  comun/Derechos comun/Estado comun/InterfazContable comun/Rutinas comun/Setup comun/TextoWindows comun/Textos
  patterns/AccionAutorizacion patterns/LineasTabla patterns/Numero patterns/RegistroTabla)

function(korva_reparte_fuentes todas nucleo ventanas)
  set(_nucleo)
  set(_ventanas)
  foreach(f IN LISTS ${todas})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
    get_filename_component(nombre ${f} NAME_WE)
    get_filename_component(carpeta ${rel} DIRECTORY)
    if(carpeta STREQUAL "stock" OR nombre MATCHES "Store$" OR nombre MATCHES "^Archivo"
       OR "${carpeta}/${nombre}" IN_LIST KORVA_NUCLEO_ARCHIVOS)
      list(APPEND _nucleo ${f})
    else()
      list(APPEND _ventanas ${f})
    endif()
  endforeach()
  set(${nucleo} ${_nucleo} PARENT_SCOPE)
  set(${ventanas} ${_ventanas} PARENT_SCOPE)
endfunction()
