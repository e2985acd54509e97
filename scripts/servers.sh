#!/usr/bin/env bash
# Throw-away PostgreSQL 15 and Firebird 3 servers on loopback for the database tests.
#
#   scripts/servers.sh start DIR   starts both and writes DIR/servers.env (shell exports)
#   scripts/servers.sh stop DIR    stops both and removes their files
#
# Runs as root (the servers themselves run as users postgres and firebird). Each server lives in a
# temporary folder under /tmp, listens on a free port of 127.0.0.1 only and gets a random password.
set -euo pipefail

PG_BIN=/usr/lib/postgresql/15/bin
FB_LIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SECURITY_SQL=/usr/share/firebird/3.0/security.sql

die() { echo "servers.sh: $*" >&2; exit 1; }
note() { echo "servers.sh: $*" >&2; }

random_password() { tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 || true; }

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port() {
    local port tries=0
    while ((tries++ < 200)); do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        if ! port_in_use "$port"; then echo "$port"; return 0; fi
    done
    die "no free port found on 127.0.0.1"
}

# Waits until something listens on the port, up to $2 seconds; gives up at once when the
# server process $3 (optional) has exited.
wait_port() {
    local port=$1 seconds=$2 pid=${3:-} i
    for ((i = 0; i < seconds * 10; i++)); do
        port_in_use "$port" && return 0
        [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null && return 1
        sleep 0.1
    done
    return 1
}

as_firebird() { setpriv --reuid=firebird --regid=firebird --init-groups -- "$@"; }

show_log() {
    [[ -f $1 ]] || return 0
    echo "---- last lines of $1 ----" >&2
    tail -n 30 "$1" >&2
}

start_postgres() {
    local base=$1 port password
    [[ -x $PG_BIN/initdb ]] || die "PostgreSQL 15 is not installed ($PG_BIN/initdb missing)"
    id postgres >/dev/null 2>&1 || die "user postgres does not exist"
    password=$(random_password)
    mkdir -p "$base"
    chown postgres:postgres "$base"
    chmod 0700 "$base"
    (umask 077; printf '%s\n' "$password" >"$base/pw")
    chown postgres:postgres "$base/pw"
    if ! runuser -u postgres -- "$PG_BIN/initdb" -D "$base/data" -U postgres --pwfile="$base/pw" \
        --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1; then
        show_log "$base/initdb.log"
        die "PostgreSQL initdb failed"
    fi
    rm -f "$base/pw"
    local attempt
    for attempt in 1 2 3; do
        port=$(free_port)
        [[ -n $port ]] || die "no free port for PostgreSQL"
        if runuser -u postgres -- "$PG_BIN/pg_ctl" -D "$base/data" -l "$base/server.log" -w -t 30 start \
            -o "-p $port -c listen_addresses=127.0.0.1 -k $base -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
            >"$base/pg_ctl.log" 2>&1; then
            break
        fi
        # Another process may have taken the port between the check and the start.
        if grep -q "could not bind\|Address already in use" "$base/server.log" 2>/dev/null && ((attempt < 3)); then
            continue
        fi
        show_log "$base/pg_ctl.log"
        show_log "$base/server.log"
        die "PostgreSQL did not start"
    done
    wait_port "$port" 30 || { show_log "$base/server.log"; die "PostgreSQL does not answer on port $port"; }
    PG_PORT=$port
    PG_PASSWORD=$password
    note "PostgreSQL 15 on 127.0.0.1:$port (data in $base/data)"
}

start_firebird() {
    local root=$1 port password
    [[ -x /usr/sbin/firebird ]] || die "Firebird 3 server is not installed (/usr/sbin/firebird missing)"
    [[ -r $FB_SECURITY_SQL ]] || die "Firebird security script $FB_SECURITY_SQL is missing"
    command -v isql-fb >/dev/null || die "isql-fb is not installed (firebird3.0-utils)"
    id firebird >/dev/null 2>&1 || die "user firebird does not exist"
    password=$(random_password)
    port=$(free_port)
    [[ -n $port ]] || die "no free port for Firebird"
    mkdir -p "$root"/{data,lock,tmp}
    local f
    for f in UDF intl lib plugins firebird.msg plugins.conf fbtrace.conf; do
        [[ -e $FB_LIB/$f ]] && ln -s "$FB_LIB/$f" "$root/$f"
    done
    cat >"$root/firebird.conf" <<EOF
# Private test server: loopback only, its own security database and lock folder.
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
IpcName = bil_test_fb_$port
DatabaseAccess = Restrict $root/data
UdfAccess = None
ExternalFileAccess = None
AuthServer = Srp
UserManager = Srp
EOF
    touch "$root/firebird.log"
    chown -R firebird:firebird "$root"
    chmod 0755 "$root"
    chmod 0775 "$root/data"
    chmod 0770 "$root/lock" "$root/tmp"

    export FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp
    # Security database, created embedded (no server yet) by the server's own user.
    if ! {
        echo "CREATE DATABASE '$root/security3.fdb';"
        cat "$FB_SECURITY_SQL"
        echo "COMMIT;"
        echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp;"
        echo "COMMIT;"
    } | as_firebird isql-fb -q -b -user SYSDBA >"$root/security.log" 2>&1; then
        show_log "$root/security.log"
        die "creating the Firebird security database failed"
    fi

    # Started directly (not through a shell function) so that $! is the server's own pid.
    setpriv --reuid=firebird --regid=firebird --init-groups -- /usr/sbin/firebird \
        </dev/null >"$root/server.out" 2>&1 &
    FB_PID=$!
    echo "$FB_PID" >"$root/firebird.pid"
    unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
    if ! wait_port "$port" 20 "$FB_PID"; then
        show_log "$root/server.out"
        show_log "$root/firebird.log"
        kill -0 "$FB_PID" 2>/dev/null || die "Firebird exited at start"
        die "Firebird does not answer on port $port"
    fi

    # The empty UTF8 database the tests copy: created once through the server, writes unforced.
    local template=$root/data/template.fdb
    if ! echo "CREATE DATABASE '127.0.0.1/$port:$template' USER 'SYSDBA' PASSWORD '$password' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8; COMMIT;" \
        | isql-fb -q -b >"$root/template.log" 2>&1; then
        show_log "$root/template.log"
        show_log "$root/firebird.log"
        die "creating the Firebird template database failed"
    fi
    if ! ISC_USER=SYSDBA ISC_PASSWORD=$password gfix -write async "127.0.0.1/$port:$template" >>"$root/template.log" 2>&1; then
        show_log "$root/template.log"
        die "gfix on the Firebird template database failed"
    fi
    chmod 0644 "$template"
    FB_PORT=$port
    FB_PASSWORD=$password
    FB_TEMPLATE=$template
    FB_DIR=$root/data
    note "Firebird 3 on 127.0.0.1:$port (pid $FB_PID, databases in $FB_DIR)"
}

stop_postgres() {
    local base=$1
    [[ -d $base/data ]] || return 0
    if [[ -f $base/data/postmaster.pid ]]; then
        if ! runuser -u postgres -- "$PG_BIN/pg_ctl" -D "$base/data" -m fast -w -t 20 stop >/dev/null 2>&1; then
            local pid
            pid=$(head -n 1 "$base/data/postmaster.pid" 2>/dev/null || true)
            if [[ $pid =~ ^[0-9]+$ ]]; then
                note "PostgreSQL did not stop; killing postmaster $pid"
                kill -9 "$pid" 2>/dev/null || true
            fi
        fi
    fi
}

stop_firebird() {
    local root=$1 pid i
    [[ -f $root/firebird.pid ]] || return 0
    pid=$(cat "$root/firebird.pid")
    [[ $pid =~ ^[0-9]+$ ]] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    # The server sometimes ignores SIGTERM.
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    note "Firebird ignored SIGTERM; killing $pid"
    kill -KILL "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    note "Firebird process $pid is still alive"
    return 1
}

cmd_start() {
    local dir=$1
    [[ $(id -u) -eq 0 ]] || die "run as root (the servers run as users postgres and firebird)"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    [[ -f $dir/servers.state ]] && die "$dir/servers.state exists: run '$0 stop $dir' first"
    local base
    base=$(mktemp -d /tmp/bil-servers.XXXXXX)
    chmod 0755 "$base"
    echo "BASE=$base" >"$dir/servers.state"
    # A failure half-way stops whatever already started.
    trap 'rc=$?; if ((rc != 0)); then note "start failed, cleaning up"; cmd_stop "$dir" || true; fi' EXIT

    start_postgres "$base/pg"
    start_firebird "$base/fb"

    (
        umask 077
        cat >"$dir/servers.env" <<EOF
export BIL_TEST_PG_HOST=127.0.0.1
export BIL_TEST_PG_PORT=$PG_PORT
export BIL_TEST_PG_USER=postgres
export BIL_TEST_PG_PASSWORD=$PG_PASSWORD
export BIL_TEST_FB_HOST=127.0.0.1
export BIL_TEST_FB_PORT=$FB_PORT
export BIL_TEST_FB_USER=SYSDBA
export BIL_TEST_FB_PASSWORD=$FB_PASSWORD
export BIL_TEST_FB_TEMPLATE=$FB_TEMPLATE
export BIL_TEST_FB_DIR=$FB_DIR
EOF
    )
    trap - EXIT
    note "wrote $dir/servers.env"
}

cmd_stop() {
    local dir=$1 base rc=0
    [[ -f $dir/servers.state ]] || { note "nothing to stop in $dir"; return 0; }
    base=$(sed -n 's/^BASE=//p' "$dir/servers.state")
    [[ $base == /tmp/bil-servers.* ]] || die "unexpected server folder '$base' in $dir/servers.state"
    stop_postgres "$base/pg" || rc=1
    stop_firebird "$base/fb" || rc=1
    if ((rc == 0)); then
        rm -rf "$base"
        rm -f "$dir/servers.state" "$dir/servers.env"
    else
        note "left $base in place for inspection"
    fi
    return $rc
}

case "${1:-}" in
start) [[ $# -eq 2 ]] || die "usage: $0 start DIR"; cmd_start "$2" ;;
stop) [[ $# -eq 2 ]] || die "usage: $0 stop DIR"; cmd_stop "$2" ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
