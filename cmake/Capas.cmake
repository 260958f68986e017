# Run as a script (cmake -P) it checks the layers' includes; see the end.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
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
  platform/FuncionesStock platform/Idioma platform/Mantenimiento platform/Migraciones platform/NombresEsquema
  platform/Reloj platform/RolConsultas platform/SistemaOperativo
  comun/Derechos comun/Estado comun/InterfazContable comun/RangoValores comun/Rutinas comun/Setup comun/TextoWindows
  comun/Textos
  platform/Numero patterns/AccionAutorizacion patterns/LineasTabla patterns/RegistroTabla)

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

# Dependencies point down: a file of a lower layer never includes a header of a
# layer above it. Each layer below the subsystems names the folders it may
# include; the check runs at build time (cmake -P on this file) whenever one of
# those files changes, so a wrong include fails the build, not just review.
set(KORVA_CAPAS_PERMITIDAS
  "platform:platform"
  "comun:platform,comun"
  "stock:platform,comun,stock"
  "patterns:platform,comun,stock,patterns"
  "compartidas:platform,comun,stock,patterns,compartidas")

function(korva_revisa_capas raiz salida)
  set(_faltas)
  foreach(par IN LISTS KORVA_CAPAS_PERMITIDAS)
    string(REPLACE ":" ";" par "${par}")
    list(GET par 0 capa)
    list(GET par 1 permitidas)
    string(REPLACE "," ";" permitidas "${permitidas}")
    file(GLOB_RECURSE _archivos ${raiz}/src/${capa}/*.cpp ${raiz}/src/${capa}/*.h)
    foreach(f IN LISTS _archivos)
      file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
      foreach(linea IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z0-9_]+)/.*" "\\1" carpeta "${linea}")
        if(NOT carpeta IN_LIST permitidas)
          file(RELATIVE_PATH rel ${raiz} ${f})
          list(JOIN permitidas ", " _lista)
          list(APPEND _faltas "${rel}: ${linea} (src/${capa}/ may include only ${_lista})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_faltas)
    list(JOIN _faltas "\n  " _texto)
    message(FATAL_ERROR "Includes that run up the layers (docs/ARCHITECTURE.md, \"Layers\"):\n  ${_texto}")
  endif()
  if(salida)
    file(TOUCH ${salida})
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  korva_revisa_capas(${KORVA_RAIZ} "${KORVA_SELLO}")
endif()
