# Finishes the page once its program is linked (WebPage.cmake runs it):
#   index.html            the shell, with the size of each file its loader downloads, so that its
#                         progress bar counts the same bytes as its total
#   manifest.webmanifest  copied
#   sw.js                 the service worker, with the build's hash and each file's hash
#
#   cmake -DPAGE_DIR=DIR -DWEB_DIR=tools/web -P FinishPage.cmake
foreach(var PAGE_DIR WEB_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "FinishPage.cmake needs -D${var}=...")
  endif()
endforeach()

# What the loader fetches, in the order it starts them.
set(downloads index.js index.wasm index.data)
set(sizes "")
foreach(name IN LISTS downloads)
  if(NOT EXISTS "${PAGE_DIR}/${name}")
    message(FATAL_ERROR "FinishPage.cmake: ${PAGE_DIR}/${name} is missing (the program's link makes it)")
  endif()
  file(SIZE "${PAGE_DIR}/${name}" size)
  list(APPEND sizes "\"${name}\": ${size}")
endforeach()
list(JOIN sizes ", " sizes)

file(READ "${WEB_DIR}/shell.html" shell)
string(REPLACE "\"@DOWNLOADS@\"" "{${sizes}}" page "${shell}")
if(page STREQUAL shell)
  message(FATAL_ERROR "FinishPage.cmake: the shell has no \"@DOWNLOADS@\" to fill in")
endif()
file(WRITE "${PAGE_DIR}/index.html" "${page}")
file(COPY_FILE "${WEB_DIR}/manifest.webmanifest" "${PAGE_DIR}/manifest.webmanifest")

# Every file the page is made of; the worker keeps exactly these.
set(files index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
set(hashes "")
set(all "")
foreach(name IN LISTS files)
  file(SHA256 "${PAGE_DIR}/${name}" hash)
  list(APPEND hashes "\"${name}\": \"${hash}\"")
  string(APPEND all "${name} ${hash}\n")
endforeach()
list(JOIN hashes ", " hashes)
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 build)

file(READ "${WEB_DIR}/sw.js" worker)
string(REPLACE "\"@BUILD@\"" "\"${build}\"" worker "${worker}")
string(REPLACE "\"@FILES@\"" "{${hashes}}" worker "${worker}")
file(WRITE "${PAGE_DIR}/sw.js" "${worker}")
message(STATUS "The page's build ${build}")
