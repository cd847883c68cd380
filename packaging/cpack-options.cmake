# Read by cpack. Without dpkg-shlibdeps CPack would quietly leave the linked libraries out
# of Depends; a package that installs without Qt is worse than none.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(PALUNKA_SHLIBDEPS dpkg-shlibdeps)
    if(NOT PALUNKA_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps is missing (package dpkg-dev; "
                            "scripts/install-deps.sh test installs it)")
    endif()
endif()
