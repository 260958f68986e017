# How fast the build goes, not what it builds. Included by the top-level
# CMakeLists.txt before any target is defined.
#
#   ccache       the compiler goes through ccache when it is installed, with the
#                settings precompiled headers need; scripts set CCACHE_BASEDIR to the
#                project's root and CCACHE_NOHASHDIR, so a clone in another folder
#                reuses what an earlier build compiled
#   KORVA_PCH    precompiled headers (ON): the Qt headers most files include, the
#                widget ones only for targets that link Qt Widgets, GoogleTest and
#                QTest for the test programs (which share one compiled header)
#   KORVA_UNITY  unity builds of the libraries and programs (OFF: a file's edit
#                recompiles its whole batch); for one-off builds such as the package's

option(KORVA_PCH "Precompiled headers for the Qt headers most files include" ON)
option(KORVA_UNITY "Unity builds (batches of source files compiled as one)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers are cached only when ccache may ignore their time
  # stamps and the __DATE__/__TIME__ macros (which KORVA does not use).
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
endif()

if(KORVA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# Headers every kind of file may take precompiled.
set(KORVA_PCH_BASE
  <QString> <QStringList> <QList> <QMap> <QVariant> <QVariantList> <QDateTime> <QDate>
  <QDir> <QFile> <QFileInfo> <QLocale> <QRegularExpression> <QSqlRecord> <QSqlQuery>
  <functional> <memory> <optional> <vector>)
set(KORVA_PCH_VENTANAS
  <QApplication> <QWidget> <QLabel> <QLineEdit> <QComboBox> <QCheckBox> <QPushButton>
  <QTreeWidget> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QGroupBox> <QMenu> <QAction>
  <QTimer> <QKeyEvent> <QDateEdit> <QScrollBar>)
set(KORVA_PCH_PRUEBAS <gtest/gtest.h> <QTest>)

# Whether `objetivo` links `biblioteca`, directly or through a target of the
# project.
function(korva_enlaza objetivo biblioteca resultado)
  set(pendientes ${objetivo})
  set(vistos)
  set(encontrado FALSE)
  while(pendientes)
    list(POP_FRONT pendientes t)
    if(t IN_LIST vistos OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND vistos ${t})
    get_target_property(tipo ${t} TYPE)
    set(enlaces)
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(directos ${t} LINK_LIBRARIES)
      if(directos)
        list(APPEND enlaces ${directos})
      endif()
    endif()
    get_target_property(interfaz ${t} INTERFACE_LINK_LIBRARIES)
    if(interfaz)
      list(APPEND enlaces ${interfaz})
    endif()
    foreach(e ${enlaces})
      if(e STREQUAL biblioteca)
        set(encontrado TRUE)
        break()
      endif()
      if(TARGET ${e})
        get_target_property(importado ${e} IMPORTED)
        if(NOT importado)
          list(APPEND pendientes ${e})
        endif()
      endif()
    endforeach()
    if(encontrado)
      break()
    endif()
  endwhile()
  set(${resultado} ${encontrado} PARENT_SCOPE)
endfunction()

# Every C++ library and program of `carpeta` and the folders below it.
function(korva_objetivos carpeta resultado)
  get_property(propios DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
  foreach(s ${subcarpetas})
    korva_objetivos(${s} deellas)
    list(APPEND propios ${deellas})
  endforeach()
  set(${resultado} ${propios} PARENT_SCOPE)
endfunction()

# Run once every target exists (deferred to the end of the top-level file).
function(korva_precompila)
  if(NOT KORVA_PCH)
    return()
  endif()
  korva_objetivos(${CMAKE_SOURCE_DIR} objetivos)
  set(primera_prueba)
  foreach(t ${objetivos})
    get_target_property(tipo ${t} TYPE)
    if(NOT tipo MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(fuentes ${t} SOURCES)
    list(FILTER fuentes INCLUDE REGEX "\\.cpp$")
    if(NOT fuentes)
      continue()
    endif()
    korva_enlaza(${t} GTest::gtest pruebas)
    korva_enlaza(${t} Qt6::Widgets ventanas)
    korva_enlaza(${t} Qt6::Core qt)
    if(NOT qt)
      continue()
    endif()
    if(pruebas)
      # The test programs share their support library's compiled header
      # (same flags, same definitions).
      if(primera_prueba)
        target_precompile_headers(${t} REUSE_FROM ${primera_prueba})
      elseif(tipo STREQUAL "STATIC_LIBRARY")
        target_precompile_headers(${t} PRIVATE ${KORVA_PCH_BASE} ${KORVA_PCH_VENTANAS} ${KORVA_PCH_PRUEBAS})
        set(primera_prueba ${t})
      else()
        target_precompile_headers(${t} PRIVATE ${KORVA_PCH_BASE} ${KORVA_PCH_VENTANAS} ${KORVA_PCH_PRUEBAS})
      endif()
    elseif(ventanas)
      target_precompile_headers(${t} PRIVATE ${KORVA_PCH_BASE} ${KORVA_PCH_VENTANAS})
    else()
      target_precompile_headers(${t} PRIVATE ${KORVA_PCH_BASE})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korva_precompila)
