# Install layout beyond the executables (installed by src/app and src/cli)
# and the Debian package made from it by CPack:
#   bin/norvessa, bin/norvessa-compute
#   libexec/norvessa/norvessa-report (norvessa-compute --report runs it)
#   share/applications/norvessa.desktop
#   share/icons/hicolor/<n>x<n>/apps/norvessa.png
#   share/doc/norvessa/{README.md,copyright,examples/}

if(NOT NORVESSA_BUILD_GUI)
    return()
endif()

set(_pkg_dir "${PROJECT_SOURCE_DIR}/packaging")
set(_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/norvessa")

install(FILES "${_pkg_dir}/norvessa.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# The program icon is drawn into assets/ at a few sizes. Install every size
# that exists under one of the names used there; a tree without the icons yet
# still installs and packages.
set(_icon_sizes 16 24 32 48 64 128 256)
set(_icons_found 0)
foreach(_size IN LISTS _icon_sizes)
    foreach(_name "icon_${_size}.png" "norvessa_${_size}.png" "app_icon_${_size}.png" "program_icon_${_size}.png"
                  "icon${_size}.png")
        set(_icon "${PROJECT_SOURCE_DIR}/assets/${_name}")
        if(EXISTS "${_icon}")
            install(FILES "${_icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
                    RENAME norvessa.png)
            math(EXPR _icons_found "${_icons_found} + 1")
            break()
        endif()
    endforeach()
endforeach()
if(_icons_found EQUAL 0)
    message(STATUS "Packaging: no program icon in assets/ yet; the package carries none")
endif()

install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${_pkg_dir}/copyright"
        DESTINATION "${_doc_dir}")
install(FILES "${_pkg_dir}/examples/survey.txt" "${_pkg_dir}/examples/well.txt"
        DESTINATION "${_doc_dir}/examples")

# Debian package. The shared-library dependencies are found by dpkg-shlibdeps;
# the explicit list names what it cannot see: the Qt plugins loaded at run time
# come with these libraries, printing talks to CUPS through libcups2, and the
# two font packages provide the faces that
# "宋体" and "标楷体" are mapped to.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "norvessa")
set(CPACK_PACKAGE_VENDOR "Norvessa developers")
set(CPACK_PACKAGE_CONTACT "Norvessa developers <norvessa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Directional well trajectory by the radius-of-curvature method")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libcups2, fonts-arphic-uming, fonts-arphic-ukai")
# The translations give Qt's own dialogs their Chinese buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, qt6-translations-l10n")
# CPack writes the summary as the synopsis line and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Norvessa reads the survey stations of one directional well (measured depth,
inclination, azimuth), checks them line by line and computes vertical depth,
north and east coordinates, displacement, closure azimuth, projected
displacement and dogleg severity for every station. It lists the stations,
draws the well path seen from above, prints A4 reports and saves small well
files. The user interface is Chinese. The package also carries
norvessa-compute, the same computation for scripts.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
