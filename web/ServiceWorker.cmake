# Writes the service worker: its list of files to keep and a version made from their content.
# Run as cmake -DTEMPLATE=... -DOUTPUT=... -DFILES=a;b;c -P ServiceWorker.cmake
set(content "")
set(names "")
foreach(file ${FILES})
    file(SHA256 "${file}" hash)
    get_filename_component(name "${file}" NAME)
    string(APPEND content "${name} ${hash}\n")
    # The page has one address, the folder's.
    if(name STREQUAL "index.html")
        set(name "")
    endif()
    list(APPEND names "\"./${name}\"")
endforeach()
string(SHA256 SITE_VERSION "${content}")
string(SUBSTRING "${SITE_VERSION}" 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
