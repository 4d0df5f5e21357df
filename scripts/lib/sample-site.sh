# Sourced by the scripts that drive a program against the sample chart site.
#
# start_sample_site BINARY PORT READY_FILE WHO
# Starts the site on 127.0.0.1:PORT and returns once it listens (it writes where it serves to
# READY_FILE then), with its process id in sample_site_pid; the caller stops it. When the site
# ends instead (the port taken, say), WHO says so on standard error and the script ends.
start_sample_site() {
    local binary=$1 port=$2 ready=$3 who=$4
    : >"$ready"
    # Only standard output: its first line is the sign that the site listens.
    "$binary" --port "$port" >"$ready" &
    sample_site_pid=$!
    until [ -s "$ready" ]; do
        if ! kill -0 "$sample_site_pid" 2>/dev/null; then
            echo "$who: the sample chart site did not start on port $port" >&2
            exit 1
        fi
        sleep 0.1
    done
}
