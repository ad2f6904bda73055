# Writes the service worker with a cache name from the built files' contents,
# so that every new build (and only a new build) replaces the offline copy,
# and with the page itself inside: the page was fetched before the worker
# existed, and the worker keeps it without fetching it a second time.
#   cmake -DIN=sw.js.in -DOUT=sw.js -DDIR=<site> -DPROJECT_VERSION=x.y.z -P stamp_worker.cmake
set(parts "")
foreach(f tidyhome.js tidyhome.wasm tidyhome.data tidyhome.data.js tidyhome.levels.js bundles/index.json index.html phone.js turn.svg)
  file(SHA256 ${DIR}/${f} h)
  string(APPEND parts ${h})
endforeach()
string(SHA256 all "${parts}")
string(SUBSTRING ${all} 0 16 TIDY_WEB_BUILD_ID)
# index.html as a JavaScript string
file(READ ${DIR}/index.html page)
string(REPLACE "\\" "\\\\" page "${page}")
string(REPLACE "\"" "\\\"" page "${page}")
string(REPLACE "\r" "" page "${page}")
string(REPLACE "\n" "\\n" page "${page}")
set(TIDY_WEB_PAGE "\"${page}\"")
configure_file(${IN} ${OUT} @ONLY)
